#include "platform/ElevatedStart.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <utility>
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
    int Release() { return std::exchange(FFd, -1); }
    void Reset(int aFd)
    {
        Close();
        FFd = aFd;
    }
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

// The user who asked pkexec for this process, from PKEXEC_UID.
}  // namespace

struct TElevatedStartAttempt::TState {
    std::optional<TElevatedStart> Outcome;
    pid_t Child = -1;
    TDescriptor Output;
    bool OutputOpen = true;
    std::string Received;
    std::chrono::steady_clock::time_point Deadline;

    // One look at pkexec: reads what its output holds, waiting for it at most aWait, and whether it has ended.
    void Step(std::chrono::milliseconds aWait)
    {
        if (OutputOpen) {
            pollfd watch{Output.Get(), POLLIN, 0};
            if (::poll(&watch, 1, static_cast<int>(aWait.count())) > 0 && ReadOutput())
                return;
        } else if (aWait.count() > 0) {
            ::usleep(static_cast<useconds_t>(aWait.count()) * 1000);
        }
        int status = 0;
        const pid_t ended = ::waitpid(Child, &status, WNOHANG);
        if (ended == Child) {
            Outcome = OutcomeOfExit(status);
            return;
        }
        if (ended < 0 && errno != EINTR) {
            Outcome = TElevatedStart::esFailed;
            return;
        }
        if (std::chrono::steady_clock::now() >= Deadline)
            GiveUp();
    }

    // True when the handshake has arrived.
    bool ReadOutput()
    {
        char buffer[256];
        const ssize_t count = ::read(Output.Get(), buffer, sizeof buffer);
        if (count > 0) {
            // Anything else the instance printed before is kept only as far as the handshake needs.
            Received.append(buffer, static_cast<std::size_t>(count));
            if (Received.find(kHandshake) != std::string::npos) {
                Outcome = TElevatedStart::esStarted;
                return true;
            }
            if (Received.size() > 4 * kHandshake.size())
                Received.erase(0, Received.size() - kHandshake.size());
        } else if (count == 0 || errno != EINTR) {
            OutputOpen = false;
        }
        return false;
    }

    // Still asking for authentication: stop it, so that no elevated copy comes up after this one gave up. When it
    // cannot be stopped, pkexec has just become the elevated program, which this user may not signal and which
    // runs as long as its window: that is not waited for.
    void GiveUp()
    {
        if (::kill(Child, SIGTERM) == 0)
            ::waitpid(Child, nullptr, 0);
        Outcome = TElevatedStart::esTimedOut;
    }
};

TElevatedStartAttempt::TElevatedStartAttempt(const std::string& aExecutable,
                                             const std::vector<std::string>& aParameters,
                                             const std::string& aWorkingDir, std::chrono::milliseconds aTimeout)
    : FState(std::make_unique<TState>())
{
    FState->Deadline = std::chrono::steady_clock::now() + aTimeout;
    const std::optional<std::string> pkexec = FindOnPath("pkexec");
    if (!pkexec) {
        FState->Outcome = TElevatedStart::esNotInstalled;
        return;
    }
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        FState->Outcome = TElevatedStart::esFailed;
        return;
    }
    TDescriptor reading(ends[0]);
    TDescriptor writing(ends[1]);
    std::vector<std::string> arguments{aExecutable};
    arguments.insert(arguments.end(), aParameters.begin(), aParameters.end());
    const std::optional<pid_t> child = SpawnWithOutputTo(*pkexec, arguments, aWorkingDir, writing.Get(), reading.Get());
    // Only the child holds the writing end now, so that its end is seen as the end of the pipe.
    writing.Close();
    if (!child) {
        FState->Outcome = TElevatedStart::esFailed;
        return;
    }
    FState->Child = *child;
    FState->Output.Reset(reading.Release());
}

// After the handshake pkexec runs on until the elevated instance ends, which is after this process; before it,
// pkexec is let go of with the pipe closed, into which a later handshake is written in vain.
TElevatedStartAttempt::~TElevatedStartAttempt() = default;

std::optional<TElevatedStart> TElevatedStartAttempt::Poll()
{
    return Wait(std::chrono::milliseconds(0));
}

std::optional<TElevatedStart> TElevatedStartAttempt::Wait(std::chrono::milliseconds aWait)
{
    const auto until = std::chrono::steady_clock::now() + aWait;
    while (!FState->Outcome) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        FState->Step(std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(100)));
        if (left.count() <= 0)
            break;
    }
    return FState->Outcome;
}

TElevatedStart StartElevated(const std::string& aExecutable, const std::vector<std::string>& aParameters,
                             const std::string& aWorkingDir, std::chrono::milliseconds aTimeout)
{
    TElevatedStartAttempt attempt(aExecutable, aParameters, aWorkingDir, aTimeout);
    std::optional<TElevatedStart> outcome;
    while (!outcome)
        outcome = attempt.Wait(std::chrono::seconds(1));
    return *outcome;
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
