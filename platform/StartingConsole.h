#pragma once

#include <string>

namespace Ledgerwick {

/// Writes aText to where the window's program was started from. On Windows, where a program with windows has no
/// console of its own, that is its standard output (or error, with aError) when the starter redirected it, else
/// the console of the process that started it (AttachConsole(ATTACH_PARENT_PROCESS)), as UTF-16. Elsewhere it is
/// the standard output or error. False when there is nothing to write to or the write failed. Never raises.
bool WriteToStartingConsole(const std::string& aText, bool aError);

}  // namespace Ledgerwick
