#pragma once

namespace Ledgerwick {

/// Where the standard output of the process goes.
struct TConsoleFacts {
    /// True for a terminal (a console window on Windows); false for a pipe, a file or nothing.
    bool IsTerminal = false;
    /// The terminal's width in characters; 0 when it is not a terminal or does not say.
    int Columns = 0;
    /// The terminal shows colour sequences: elsewhere every terminal, on Windows a console whose handling of
    /// them (virtual-terminal processing) could be switched on.
    bool ShowsColors = false;
};

/// The console of a command-line program for the life of the object. On Windows a console that the standard
/// output or error writes to takes the program's UTF-8 text as UTF-8 (its output code page is set to it), and
/// the standard output's handling of colour sequences is switched on; both are set back as they were when the
/// object goes, so that the console the user typed into is left as it was. Elsewhere terminals read UTF-8 anyway.
/// Never raises.
class TConsoleSession {
public:
    TConsoleSession();
    ~TConsoleSession();
    TConsoleSession(const TConsoleSession&) = delete;
    TConsoleSession& operator=(const TConsoleSession&) = delete;

    /// What the standard output is, as the session found and set it.
    const TConsoleFacts& Facts() const { return FFacts; }

private:
    TConsoleFacts FFacts;
    unsigned FSavedCodePage = 0;
    unsigned long FSavedMode = 0;
    bool FModeChanged = false;
};

}  // namespace Ledgerwick
