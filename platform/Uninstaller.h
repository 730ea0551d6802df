#pragma once

#include <string>

namespace Ledgerwick {

/// Uninstalls the installation in the folder of this executable and returns only when it is done, which NSIS's
/// uninstaller alone does not: started plainly it copies itself away and returns at once. Runs the folder's
/// uninstall.exe in place ("/S _?=FOLDER") and waits for it; then deletes uninstall.exe, which cannot delete
/// itself while it runs, moves this executable, which the uninstaller cannot delete while it runs either, out
/// of the folder into the temporary folder, where the system deletes it at the next restart, and removes the
/// folder when nothing else is left in it. Answers the uninstaller's exit code. Windows only. Raises Exception
/// when the uninstaller cannot be started; the steps after it answer nothing and leave what they cannot remove.
unsigned long UninstallOwnFolder();

}  // namespace Ledgerwick
