#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandCore.h"
#include "app/window/RestartWait.h"
#include "elevation/Ledgerwick.Elevation.h"
#include "platform/ProcessToken.h"

class QWidget;

namespace Ledgerwick {

/// What the main window reaches beyond itself: the commands' lower layers, the elevation state and actions,
/// the desktop's folder browser and file browser. Standard() gives the real ones; tests replace single members
/// to show the window states that this machine cannot be put in on demand.
struct TWindowServices {
    TCommandCore Core;
    std::function<bool()> RequiresAdministrator;
    std::function<TAlwaysAdminScope()> AlwaysRunAsAdminScope;
    std::function<void(bool aValue)> SetAlwaysRunAsAdmin;
    /// Begins the elevated restart, which the window then waits for: whether the elevated copy of the program
    /// runs, and why not when it does not.
    std::function<TRestartPoll()> RestartElevated;
    /// The folder the user picked, or nothing when the browser was cancelled. aStart may name no folder.
    std::function<std::optional<std::string>(QWidget* aOwner, const std::string& aTitle, const std::string& aStart)>
        PickFolder;
    /// False when the file browser could not be asked to show the folder.
    std::function<bool(const std::string& aFolder)> OpenFolder;
    /// True where the system reads the always-elevated mark and the panel speaks of Windows' administrators;
    /// elsewhere the panel offers no mark and names the rights as root's.
    bool WindowsElevation = SystemEnforcesElevationMarks;
    /// Where the installation puts the program's own SBOM, which the About box names (OwnSbomFile).
    std::string OwnSbomFile;
    /// Warnings the window logs first, before anything of its own: why an elevated restart at start-up failed.
    std::vector<std::string> StartupWarnings;

    static TWindowServices Standard();
};

}  // namespace Ledgerwick
