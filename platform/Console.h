#pragma once

#include <memory>
#include <ostream>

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

/// The console of a command-line program for the life of the object. On Windows the program's UTF-8 text
/// reaches a console that the standard output or error writes to as UTF-16 (Out and Err write it with the
/// console's wide writes; the C run-time's own writes to a console read bytes in its locale, not as UTF-8), and
/// the standard output's handling of colour sequences is switched on and set back as it was when the object
/// goes, so that the console the user typed into is left as it was. Elsewhere terminals read UTF-8 anyway, and
/// Out and Err are std::cout and std::cerr. Never raises.
class TConsoleSession {
public:
    TConsoleSession();
    ~TConsoleSession();
    TConsoleSession(const TConsoleSession&) = delete;
    TConsoleSession& operator=(const TConsoleSession&) = delete;

    /// What the standard output is, as the session found and set it.
    const TConsoleFacts& Facts() const { return FFacts; }
    /// The streams of the standard output and error, for the life of the object. A write that does not reach
    /// the console sets the stream's badbit, as a failed write of std::cout does.
    std::ostream& Out() const;
    std::ostream& Err() const;

private:
    TConsoleFacts FFacts;
    unsigned long FSavedMode = 0;
    bool FModeChanged = false;
    std::unique_ptr<std::ostream> FOut;
    std::unique_ptr<std::ostream> FErr;
};

}  // namespace Ledgerwick
