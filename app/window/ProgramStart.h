#pragma once

#include <string>
#include <vector>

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

/// Takes the settings file that an elevated restart hands over ("--settings FILE", off Windows) when it belongs
/// to the user who asked for the restart, and says so when it does not; runs the start-up elevation decision
/// with aServices, its restart replaced by TElevation::StartElevatedCopy so that a failure's reason reaches the
/// window; and, when this process goes on, confirms an elevated start to the instance that waits for it.
TProgramStart StartProgram(const std::vector<std::string>& aParameters, TStartupServices aServices);

}  // namespace Ledgerwick
