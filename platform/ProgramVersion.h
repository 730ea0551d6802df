#pragma once

#include <string>

namespace Ledgerwick {

/// The running program's own file version, four decimal numbers joined by dots; empty when it carries none.
/// Off Windows the executable has no version resource, so this is the project version the program was built
/// with.
std::string OwnFileVersion();

}  // namespace Ledgerwick
