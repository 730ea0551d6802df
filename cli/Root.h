#pragma once

#include <optional>
#include <string>

#include "app/LogEntry.h"
#include "app/StartupRoot.h"

namespace Ledgerwick {

/// The Studio root the tool works on: the one given on the command line (read as a folder argument,
/// FolderArgument), else the setting StudioRoot when that folder exists, else the installation the system knows
/// of; trimmed and canonical (TInstallation::CanonicalRoot). "" when there is none.
std::string ChooseStudioRoot(const std::optional<std::string>& aGiven);

/// A root chosen by ChooseStudioRoot, with where it came from when none was given.
struct TChosenRoot {
    std::string Root;
    TStartupRootOrigin Origin = TStartupRootOrigin::sroNone;
};

/// As ChooseStudioRoot; Origin is sroNone for a given root.
TChosenRoot ChooseStudioRootAndOrigin(const std::optional<std::string>& aGiven);

/// The Info line that says which root was taken, and from where, when none was given; nothing for a given root
/// or none at all.
std::optional<TLogEntry> RootOriginEntry(const TChosenRoot& aChosen);

}  // namespace Ledgerwick
