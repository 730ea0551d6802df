#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "elevation/Ledgerwick.Elevation.h"
#include "elevation/StartupPrompt.h"

namespace Ledgerwick {

/// The warnings of a failed elevated restart: that the program goes on without the rights, then the reason when
/// there is one.
std::vector<std::string> RestartFailureLines(const std::string& aReason);

/// What the program entry does before the window exists.
struct TProgramStart {
    bool GoOn = true;                   ///< false when an elevated copy runs instead and this process ends now
    std::vector<std::string> Warnings;  ///< for the window to log first
};

/// The elevated restart of the start-up decision and its wait: the outcome, or nothing when the user closed the
/// prompt during the wait.
using TStartupRestart = std::function<std::optional<TRestartOutcome>()>;

/// Takes the settings file that an elevated restart hands over ("--settings FILE", off Windows) when it belongs
/// to the user who asked for the restart, and says so when it does not; runs the start-up elevation decision
/// with aServices, its restart replaced by aRestart so that a failure's reason reaches the window (and a prompt
/// closed during the wait ends the program, whose elevated copy, if it comes, runs on its own); and, when this
/// process goes on, confirms an elevated start to the instance that waits for it.
TProgramStart StartProgram(const std::vector<std::string>& aParameters, TStartupServices aServices,
                           TStartupRestart aRestart);

}  // namespace Ledgerwick
