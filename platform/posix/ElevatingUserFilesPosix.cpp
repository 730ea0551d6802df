#include "platform/ElevatingUserFiles.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/Environment.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"
#include "platform/posix/ElevatingUserPosix.h"
#include "platform/posix/FileKindPosix.h"
#include "platform/posix/SystemErrorPosix.h"
#include "platform/posix/WalkBelowPosix.h"

namespace Ledgerwick {

namespace {

constexpr std::size_t MaxHandedBytes = 16 * 1024 * 1024;

// What the reading child answers first, one byte, before the file's bytes.
constexpr char ReadFound = 'F';
constexpr char ReadMissing = 'M';
constexpr char ReadNotRegular = 'N';
constexpr char ReadFailed = 'E';

// The credentials of the user who asked, all taken before the child starts: after a fork of a process with
// threads, the child may only make system calls.
struct TUserCredentials {
    uid_t User = 0;
    gid_t Group = 0;
    std::vector<gid_t> Groups;
};

// The user's primary group and groups as the group database lists them; a user without an entry has a group of
// the same number and no other.
TUserCredentials CredentialsOf(uid_t aUser)
{
    TUserCredentials credentials{aUser, static_cast<gid_t>(aUser), {}};
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(aUser, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        credentials.Groups = {credentials.Group};
        return credentials;
    }
    credentials.Group = entry.pw_gid;
    int count = 64;
    for (int attempt = 0; attempt < 4; ++attempt) {
        credentials.Groups.resize(static_cast<std::size_t>(count));
        const int wanted = count;
        if (::getgrouplist(entry.pw_name, entry.pw_gid, credentials.Groups.data(), &count) >= 0) {
            credentials.Groups.resize(static_cast<std::size_t>(count));
            return credentials;
        }
        if (count <= wanted)
            count = wanted * 2;
    }
    credentials.Groups = {credentials.Group};
    return credentials;
}

// In the child: drops to the user completely, so that neither root's user nor any of its groups remain.
bool DropTo(const TUserCredentials& aCredentials)
{
    return ::setgroups(aCredentials.Groups.size(), aCredentials.Groups.data()) == 0 &&
           ::setresgid(aCredentials.Group, aCredentials.Group, aCredentials.Group) == 0 &&
           ::setresuid(aCredentials.User, aCredentials.User, aCredentials.User) == 0 &&
           ::geteuid() == aCredentials.User && ::getegid() == aCredentials.Group;
}

bool WriteAllTo(int aFd, const char* aBytes, std::size_t aLength)
{
    while (aLength > 0) {
        const ssize_t n = ::write(aFd, aBytes, aLength);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        aBytes += n;
        aLength -= static_cast<std::size_t>(n);
    }
    return true;
}

// In the child: the status byte, then for a failure its errno, for a file its bytes.
[[noreturn]] void ReadChild(const TUserCredentials& aCredentials, const char* aFile, int aOut)
{
    char status = ReadFailed;
    int error = EPERM;
    if (DropTo(aCredentials)) {
        const int fd = ::open(aFile, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat info {};
        if (fd < 0) {
            error = errno;
            status = error == ENOENT ? ReadMissing : ReadFailed;
        } else if (::fstat(fd, &info) != 0) {
            error = errno;
        } else if (!S_ISREG(info.st_mode)) {
            status = ReadNotRegular;
            error = static_cast<int>(info.st_mode);
        } else {
            status = ReadFound;
            if (WriteAllTo(aOut, &status, 1)) {
                std::array<char, 65536> buffer{};
                for (;;) {
                    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
                    if (n < 0 && errno == EINTR)
                        continue;
                    if (n <= 0 || !WriteAllTo(aOut, buffer.data(), static_cast<std::size_t>(n)))
                        ::_exit(n == 0 ? 0 : 1);
                }
            }
            ::_exit(1);
        }
    }
    WriteAllTo(aOut, &status, 1);
    WriteAllTo(aOut, reinterpret_cast<const char*>(&error), sizeof error);
    ::_exit(0);
}

// In the child: the bytes from the pipe into a new file beside the target, renamed over it; the exit status is
// 0 or the errno of the step that failed.
[[noreturn]] void WriteChild(const TUserCredentials& aCredentials, const char* aFile, const char* aTemporary, int aIn)
{
    if (!DropTo(aCredentials))
        ::_exit(EPERM);
    struct stat old {};
    const bool replacing = ::lstat(aFile, &old) == 0 && S_ISREG(old.st_mode);
    const int fd = ::open(aTemporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        ::_exit(errno);
    int error = 0;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t n = ::read(aIn, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAllTo(fd, buffer.data(), static_cast<std::size_t>(n))) {
            error = errno != 0 ? errno : EIO;
            break;
        }
    }
    if (error == 0 && replacing)
        static_cast<void>(::fchmod(fd, old.st_mode & 0666));
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(aTemporary, aFile) != 0)
        error = errno;
    if (error != 0)
        ::unlink(aTemporary);
    ::_exit(error);
}

int AwaitChild(pid_t aChild)
{
    int status = 0;
    while (::waitpid(aChild, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

[[noreturn]] void CannotRead(const std::string& aFile, const std::string& aReason)
{
    throw EInOutError("Cannot open file " + QuotedPath(aFile) + ": " + aReason);
}

}  // namespace

bool ActsForElevatingUser()
{
    return ::geteuid() == 0 && ElevatingUser().has_value();
}

std::optional<std::string> ReadAsElevatingUser(const std::string& aFile)
{
    if (!ActsForElevatingUser()) {
        if (!FileExists(aFile) && !DirectoryExists(aFile))
            return std::nullopt;
        return ReadFileBytes(aFile);
    }
    CheckPathChars(aFile);
    const TUserCredentials credentials = CredentialsOf(*ElevatingUser());
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        CannotRead(aFile, SystemReason(errno));
    TFileDescriptor reading(ends[0]);
    TFileDescriptor writing(ends[1]);
    const pid_t child = ::fork();
    if (child < 0)
        CannotRead(aFile, SystemReason(errno));
    if (child == 0) {
        ::close(ends[0]);
        ReadChild(credentials, aFile.c_str(), ends[1]);
    }
    writing = TFileDescriptor();
    std::string answer;
    std::array<char, 65536> buffer{};
    bool tooLarge = false;
    for (;;) {
        const ssize_t n = ::read(reading.Get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(buffer.data(), static_cast<std::size_t>(n));
        if (answer.size() > MaxHandedBytes + 1) {
            tooLarge = true;
            ::kill(child, SIGKILL);
            break;
        }
    }
    reading = TFileDescriptor();
    const int exit = AwaitChild(child);
    if (tooLarge)
        CannotRead(aFile, "larger than " + std::to_string(MaxHandedBytes) + " bytes");
    if (answer.empty() || exit != 0)
        CannotRead(aFile, "the reading process failed");
    int error = 0;
    if (answer[0] != ReadFound) {
        if (answer.size() != 1 + sizeof error)
            CannotRead(aFile, "the reading process failed");
        std::copy(answer.begin() + 1, answer.end(), reinterpret_cast<char*>(&error));
    }
    switch (answer[0]) {
    case ReadFound:
        return answer.substr(1);
    case ReadMissing:
        return std::nullopt;
    case ReadNotRegular:
        CannotRead(aFile, NotRegularReason(static_cast<mode_t>(error)));
    default:
        CannotRead(aFile, SystemReason(error));
    }
}

void WriteAsElevatingUser(const std::string& aFile, std::string_view aBytes)
{
    if (!ActsForElevatingUser()) {
        WriteFileReplacingLink(aFile, aBytes);
        return;
    }
    CheckPathChars(aFile);
    const TUserCredentials credentials = CredentialsOf(*ElevatingUser());
    const std::string temporary = PathJoin(ExtractFileDir(aFile), TemporaryFileName());
    auto refuse = [&](int aError) {
        throw EFCreateError("Cannot create file " + QuotedPath(aFile) + ": " + SystemReason(aError));
    };
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        refuse(errno);
    TFileDescriptor reading(ends[0]);
    TFileDescriptor writing(ends[1]);
    const pid_t child = ::fork();
    if (child < 0)
        refuse(errno);
    if (child == 0) {
        ::close(ends[1]);
        WriteChild(credentials, aFile.c_str(), temporary.c_str(), ends[0]);
    }
    reading = TFileDescriptor();
    // A child that ended early closes its end; the write then fails instead of ending this process.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    const bool ignoring = ::sigaction(SIGPIPE, &ignore, &previous) == 0;
    WriteAllTo(writing.Get(), aBytes.data(), aBytes.size());
    if (ignoring)
        ::sigaction(SIGPIPE, &previous, nullptr);
    writing = TFileDescriptor();
    const int exit = AwaitChild(child);
    if (exit != 0)
        refuse(exit > 0 ? exit : EIO);
}

}  // namespace Ledgerwick
