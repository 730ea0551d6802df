#include "platform/Console.h"

#include <windows.h>

namespace Ledgerwick {

TConsoleFacts StandardOutputConsole()
{
    TConsoleFacts facts;
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (output == INVALID_HANDLE_VALUE || output == nullptr || ::GetConsoleMode(output, &mode) == 0)
        return facts;
    facts.IsTerminal = true;
    ::SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(output, &info) != 0)
        facts.Columns = info.srWindow.Right - info.srWindow.Left + 1;
    return facts;
}

}  // namespace Ledgerwick
