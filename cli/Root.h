#pragma once

#include <optional>
#include <string>

#include "app/StartupRoot.h"

namespace Ledgerwick {

/// The Studio root the tool works on: the one given on the command line (read as a folder argument,
/// FolderArgument), else the setting StudioRoot when that folder exists, else the installation the system knows
/// of; trimmed and canonical (TInstallation::CanonicalRoot). "" when there is none.
std::string ChooseStudioRoot(const std::optional<std::string>& aGiven);

}  // namespace Ledgerwick
