#pragma once

#include <string>
#include <vector>

namespace Ledgerwick {

/// Starts the program at aExecutable with administrator rights, each of aParameters as one argument, in the
/// folder aWorkingDir, without waiting for it. On Windows the shell's "runas" verb asks for consent; elsewhere
/// pkexec, found on the PATH, does. True when the request was accepted; false when pkexec is not installed or
/// anything could not be started. Never raises.
bool ShellStartElevated(const std::string& aExecutable, const std::vector<std::string>& aParameters,
                        const std::string& aWorkingDir);

/// Opens a folder in the desktop's file browser: the shell's "open" verb on Windows, xdg-open elsewhere. The
/// path is handed over as one argument, never through a command interpreter. True when it could be started.
/// Never raises.
bool ShellOpenFolder(const std::string& aPath);

}  // namespace Ledgerwick
