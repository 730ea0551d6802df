#pragma once

#include <string>

namespace Ledgerwick {

/// Opens a folder in the desktop's file browser: the shell's "open" verb on Windows, xdg-open elsewhere. The
/// path is handed over as one argument, never through a command interpreter. True when it could be started;
/// false when xdg-open is missing or ends at once with a failure. Never raises.
bool ShellOpenFolder(const std::string& aPath);

}  // namespace Ledgerwick
