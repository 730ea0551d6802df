#pragma once

#include <optional>
#include <string>

namespace Ledgerwick {

/// The value of an environment variable of the process; no value when it is not set. Never raises.
std::optional<std::string> EnvironmentVariable(const std::string& aName);

}  // namespace Ledgerwick
