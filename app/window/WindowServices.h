#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/CommandCore.h"
#include "elevation/Ledgerwick.Elevation.h"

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
    /// True when an elevated copy of the program was started.
    std::function<bool()> RestartElevated;
    /// The folder the user picked, or nothing when the browser was cancelled. aStart may name no folder.
    std::function<std::optional<std::string>(QWidget* aOwner, const std::string& aTitle, const std::string& aStart)>
        PickFolder;
    std::function<void(const std::string& aFolder)> OpenFolder;

    static TWindowServices Standard();
};

}  // namespace Ledgerwick
