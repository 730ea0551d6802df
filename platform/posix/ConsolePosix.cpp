#include "platform/Console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace Ledgerwick {

TConsoleFacts StandardOutputConsole()
{
    TConsoleFacts facts;
    facts.IsTerminal = ::isatty(STDOUT_FILENO) == 1;
    if (!facts.IsTerminal)
        return facts;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
        facts.Columns = size.ws_col;
    return facts;
}

}  // namespace Ledgerwick
