#include "platform/ElevatedStart.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/Environment.h"
#include "platform/posix/ElevatingUserPosix.h"
#include "platform/posix/FindOnPathPosix.h"
#include "platform/posix/SpawnPosix.h"

namespace Ledgerwick {

namespace {

// One line that nothing else the program prints looks like.
constexpr std::string_view kHandshake = "ledgerwick: elevated instance running\n";

/// Closes a descriptor when the scope ends.
class TDescriptor {
public:
    explicit TDescriptor(int aFd = -1) : FFd(aFd) {}
    ~TDescriptor() { Close(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }
    void Close()
    {
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
    }

private:
    int FFd;
};

// pkexec's own exit codes for a dismissed and a refused authentication.
TElevatedStart OutcomeOfExit(int aStatus)
{
    if (WIFEXITED(aStatus) && WEXITSTATUS(aStatus) == 126)
        return TElevatedStart::esDismissed;
    if (WIFEXITED(aStatus) && WEXITSTATUS(aStatus) == 127)
        return TElevatedStart::esNotAuthorised;
    return TElevatedStart::esFailed;
}

std::optional<pid_t> SpawnWithOutputTo(const std::string& aProgram, const std::vector<std::string>& aArguments,
                                       const std::string& aWorkingDir, int aOutput, int aOtherEnd)
{
    return SpawnProgram(aProgram, aArguments, aWorkingDir, [&](posix_spawn_file_actions_t& aActions) {
        return ::posix_spawn_file_actions_adddup2(&aActions, aOutput, STDOUT_FILENO) == 0 &&
               ::posix_spawn_file_actions_addclose(&aActions, aOtherEnd) == 0;
    });
}

// Reads the child's output until the handshake arrives, the child ends or the time is up.
TElevatedStart AwaitHandshake(pid_t aChild, int aOutput, std::chrono::milliseconds aTimeout)
{
    const auto deadline = std::chrono::steady_clock::now() + aTimeout;
    std::string received;
    bool open = true;
    while (std::chrono::steady_clock::now() < deadline) {
        if (open) {
            pollfd watch{aOutput, POLLIN, 0};
            if (::poll(&watch, 1, 100) > 0) {
                char buffer[256];
                const ssize_t count = ::read(aOutput, buffer, sizeof buffer);
                if (count > 0) {
                    // Anything else the instance printed before is kept only as far as the handshake needs.
                    received.append(buffer, static_cast<std::size_t>(count));
                    if (received.find(kHandshake) != std::string::npos)
                        return TElevatedStart::esStarted;
                    if (received.size() > 4 * kHandshake.size())
                        received.erase(0, received.size() - kHandshake.size());
                } else if (count == 0 || errno != EINTR) {
                    open = false;
                }
            }
        } else {
            ::usleep(100 * 1000);
        }
        int status = 0;
        const pid_t ended = ::waitpid(aChild, &status, WNOHANG);
        if (ended == aChild)
            return OutcomeOfExit(status);
        if (ended < 0 && errno != EINTR)
            return TElevatedStart::esFailed;
    }
    // Still asking for authentication: stop it, so that no elevated copy comes up after this one gave up. When it
    // cannot be stopped, pkexec has just become the elevated program, which this user may not signal and which
    // runs as long as its window: that is not waited for.
    if (::kill(aChild, SIGTERM) == 0)
        ::waitpid(aChild, nullptr, 0);
    return TElevatedStart::esTimedOut;
}

// The user who asked pkexec for this process, from PKEXEC_UID.
}  // namespace

TElevatedStart StartElevated(const std::string& aExecutable, const std::vector<std::string>& aParameters,
                             const std::string& aWorkingDir, std::chrono::milliseconds aTimeout)
{
    const std::optional<std::string> pkexec = FindOnPath("pkexec");
    if (!pkexec)
        return TElevatedStart::esNotInstalled;
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return TElevatedStart::esFailed;
    TDescriptor reading(ends[0]);
    TDescriptor writing(ends[1]);
    std::vector<std::string> arguments{aExecutable};
    arguments.insert(arguments.end(), aParameters.begin(), aParameters.end());
    const std::optional<pid_t> child = SpawnWithOutputTo(*pkexec, arguments, aWorkingDir, writing.Get(), reading.Get());
    // Only the child holds the writing end now, so that its end is seen as the end of the pipe.
    writing.Close();
    if (!child)
        return TElevatedStart::esFailed;
    // After the handshake pkexec runs on until the elevated instance ends, which is after this process.
    return AwaitHandshake(*child, reading.Get(), aTimeout);
}

void ConfirmElevatedStart()
{
    if (!EnvironmentVariable("PKEXEC_UID"))
        return;
    struct stat output {};
    if (::fstat(STDOUT_FILENO, &output) != 0 || !S_ISFIFO(output.st_mode))
        return;
    // A waiting instance that is gone already must not end this one through SIGPIPE: the write then just fails.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    const bool ignoring = ::sigaction(SIGPIPE, &ignore, &previous) == 0;
    std::size_t sent = 0;
    while (sent < kHandshake.size()) {
        const ssize_t count = ::write(STDOUT_FILENO, kHandshake.data() + sent, kHandshake.size() - sent);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        sent += static_cast<std::size_t>(count);
    }
    if (ignoring)
        ::sigaction(SIGPIPE, &previous, nullptr);
    // The waiting instance ends once it has read the line; later output must not run into its closed pipe.
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing >= 0) {
        ::dup2(nothing, STDOUT_FILENO);
        ::close(nothing);
    }
}

bool FileBelongsToElevatingUser(const std::string& aFile)
{
    const std::optional<uid_t> uid = ElevatingUser();
    struct stat info {};
    return uid && ::lstat(aFile.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == *uid;
}

}  // namespace Ledgerwick
