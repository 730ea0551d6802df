#pragma once

#include <optional>
#include <string>

namespace Ledgerwick {

/// The Studio root the tool works on, trimmed: the one given on the command line, else the setting StudioRoot
/// when that folder exists, else the installation the system knows of. "" when there is none.
std::string ChooseStudioRoot(const std::optional<std::string>& aGiven);

}  // namespace Ledgerwick
