#include "platform/Console.h"

#include <windows.h>

namespace Ledgerwick {

namespace {

bool IsConsole(DWORD aStandardHandle, DWORD& aMode)
{
    const HANDLE handle = ::GetStdHandle(aStandardHandle);
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &aMode) != 0;
}

}  // namespace

TConsoleSession::TConsoleSession()
{
    DWORD outputMode = 0;
    DWORD errorMode = 0;
    const bool outputIsConsole = IsConsole(STD_OUTPUT_HANDLE, outputMode);
    // The code page belongs to the console, which output and error share; a pipe or a file takes the bytes as
    // they are.
    if (outputIsConsole || IsConsole(STD_ERROR_HANDLE, errorMode)) {
        const UINT codePage = ::GetConsoleOutputCP();
        if (codePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8) != 0)
            FSavedCodePage = codePage;
    }
    if (!outputIsConsole)
        return;
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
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
    if (FModeChanged)
        ::SetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), FSavedMode);
    if (FSavedCodePage != 0)
        ::SetConsoleOutputCP(FSavedCodePage);
}

}  // namespace Ledgerwick
