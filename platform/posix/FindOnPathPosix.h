#pragma once

#include <optional>
#include <string>

namespace Ledgerwick {

/// The first executable file of that name in the folders of $PATH, as a shell without builtins would find it;
/// nothing when there is none or $PATH is not set.
std::optional<std::string> FindOnPath(const std::string& aName);

}  // namespace Ledgerwick
