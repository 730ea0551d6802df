/*
 * Examines standard output once, at construction; Columns keeps its default when that is no
 * terminal or the size query fails.
 */
#include "platform/Console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace Ledgerwick {

TConsoleSession::TConsoleSession()
{
    FFacts.IsTerminal = ::isatty(STDOUT_FILENO) == 1;
    FFacts.ShowsColors = FFacts.IsTerminal;
    if (!FFacts.IsTerminal)
        return;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
        FFacts.Columns = size.ws_col;
}

TConsoleSession::~TConsoleSession() = default;

}  // namespace Ledgerwick
