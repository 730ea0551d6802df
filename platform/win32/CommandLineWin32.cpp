/*
 * Takes the arguments from the process's UTF-16 command line and returns them as UTF-8, the
 * program name included.
 */
#include "platform/CommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/WideText.h"

namespace Ledgerwick {

std::vector<std::string> CommandLineArguments(int aArgc, char** aArgv)
{
    int count = 0;
    // The array and its strings are one allocation, so a single LocalFree releases both.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(aArgv, aArgv + aArgc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(WideToUtf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

}  // namespace Ledgerwick
