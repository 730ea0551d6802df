#include "platform/CommandLine.h"

#include <windows.h>

#include "platform/WindowsCommandLine.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

// CommandLineToArgvW would read "C:\x\" --check as one argument; SplitWindowsCommandLine keeps the folder's
// backslash and the option apart.
std::vector<std::string> CommandLineArguments(int /*aArgc*/, char** /*aArgv*/)
{
    return SplitWindowsCommandLine(WideToUtf8(::GetCommandLineW()));
}

}  // namespace Ledgerwick
