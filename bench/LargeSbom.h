#pragma once

#include <string>

namespace Ledgerwick {

/// A document that passes every rule, with components of the size the writer makes for a library (about 500
/// bytes each) and a dependency entry per component.
std::string GenerateLargeSbom(int aComponents);

}  // namespace Ledgerwick
