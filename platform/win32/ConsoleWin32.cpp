#include "platform/Console.h"

#include <windows.h>

#include "platform/win32/ConsoleStream.h"

namespace Ledgerwick {

namespace {

bool IsConsole(HANDLE aHandle, DWORD& aMode)
{
    return aHandle != INVALID_HANDLE_VALUE && aHandle != nullptr && ::GetConsoleMode(aHandle, &aMode) != 0;
}

}  // namespace

TConsoleSession::TConsoleSession()
{
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD outputMode = 0;
    DWORD errorMode = 0;
    // A pipe or a file takes the bytes as they are.
    if (IsConsole(error, errorMode))
        FErr = std::make_unique<TConsoleStream>(error);
    if (!IsConsole(output, outputMode))
        return;
    FOut = std::make_unique<TConsoleStream>(output);
    FFacts.IsTerminal = true;
    if ((outputMode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
        FFacts.ShowsColors = true;
    } else if (::SetConsoleMode(output, outputMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
        // Consoles older than Windows 10 refuse the mode and would print the sequences as text.
        FFacts.ShowsColors = true;
        FSavedMode = outputMode;
        FModeChanged = true;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(output, &info) != 0)
        FFacts.Columns = info.srWindow.Right - info.srWindow.Left + 1;
}

TConsoleSession::~TConsoleSession()
{
    // What the streams still hold is written while the console still carries out colour sequences.
    FOut.reset();
    FErr.reset();
    if (FModeChanged)
        ::SetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), FSavedMode);
}

}  // namespace Ledgerwick
