#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ledgerwick {

/// How an attempt to start the program elevated ended.
enum class TElevatedStart {
    esStarted,        ///< the elevated instance runs (off Windows: it has answered the handshake)
    esNotInstalled,   ///< pkexec is not on the PATH
    esDismissed,      ///< the authentication was dismissed (pkexec exit code 126)
    esNotAuthorised,  ///< the user may not run the program as root (pkexec exit code 127)
    esTimedOut,       ///< no answer from the elevated instance in time
    esFailed          ///< anything else: the shell refused, the start failed, pkexec ended otherwise
};

/// A start of aExecutable with administrator rights, each of aParameters as one argument, in the folder
/// aWorkingDir, under way from its construction on. On Windows the shell's "runas" verb asks for consent and the
/// answer is whether the shell accepted, known when the constructor returns. Elsewhere pkexec, found on the PATH,
/// asks; it runs the program in its own place and ends only with it, so the answer waits for the handshake that
/// the started instance sends with ConfirmElevatedStart through its standard output, for pkexec to end first, or
/// for aTimeout, after which pkexec is stopped. Poll and Wait let a caller wait on its own terms, a window on its
/// event loop. An attempt destroyed before its answer is let go of: pkexec goes on asking, and an instance it
/// starts then runs on its own. Never raises.
class TElevatedStartAttempt {
public:
    TElevatedStartAttempt(const std::string& aExecutable, const std::vector<std::string>& aParameters,
                          const std::string& aWorkingDir, std::chrono::milliseconds aTimeout = std::chrono::minutes(5));
    ~TElevatedStartAttempt();
    TElevatedStartAttempt(const TElevatedStartAttempt&) = delete;
    TElevatedStartAttempt& operator=(const TElevatedStartAttempt&) = delete;

    /// The answer once it is known, nothing while the authentication is still asked for; returns at once.
    std::optional<TElevatedStart> Poll();
    /// The answer, waiting for it at most aWait; nothing when it is not known by then.
    std::optional<TElevatedStart> Wait(std::chrono::milliseconds aWait);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

/// Starts aExecutable elevated as TElevatedStartAttempt does and waits for the answer. Never raises.
TElevatedStart StartElevated(const std::string& aExecutable, const std::vector<std::string>& aParameters,
                             const std::string& aWorkingDir,
                             std::chrono::milliseconds aTimeout = std::chrono::minutes(5));

/// Called by an instance that goes on elevated: off Windows, when pkexec started it with the standard output of
/// an instance waiting in TElevatedStartAttempt, it sends the handshake there and then lets go of that output, so
/// that the waiting instance can end. Nothing on Windows or in any other start. Never raises.
void ConfirmElevatedStart();

/// Off Windows, true when the process was started by pkexec (which names the user who asked in PKEXEC_UID) and
/// aFile is a regular file, not a symbolic link, that belongs to that user. Always false on Windows, where an
/// elevated instance keeps the user's own settings. Never raises.
bool FileBelongsToElevatingUser(const std::string& aFile);

}  // namespace Ledgerwick
