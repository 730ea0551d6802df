#pragma once

namespace Ledgerwick {

/// Where the standard output of the process goes.
struct TConsoleFacts {
    /// True for a terminal (a console window on Windows); false for a pipe, a file or nothing.
    bool IsTerminal = false;
    /// The terminal's width in characters; 0 when it is not a terminal or does not say.
    int Columns = 0;
};

/// Asks the system about the standard output. On Windows a console also has its handling of colour sequences
/// switched on, so that it shows what a terminal elsewhere shows. Never raises.
TConsoleFacts StandardOutputConsole();

}  // namespace Ledgerwick
