#include "platform/FileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"
#include "platform/posix/FileKindPosix.h"
#include "platform/posix/SystemErrorPosix.h"

namespace Ledgerwick {

namespace {

constexpr int MaxLinkHops = 40;
constexpr int NameAttempts = 16;

class TFileDescriptor {
public:
    explicit TFileDescriptor(int aFd) : FFd(aFd) {}
    ~TFileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return FFd; }
    int Release()
    {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};

/// Holds back the signals that end a run from a terminal or a service manager while a named temporary file
/// exists, so that the run ends only once the file is renamed or removed; they are delivered when it goes.
class TEndSignalsHeld {
public:
    TEndSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &FBefore);
    }
    ~TEndSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &FBefore, nullptr); }
    TEndSignalsHeld(const TEndSignalsHeld&) = delete;
    TEndSignalsHeld& operator=(const TEndSignalsHeld&) = delete;

private:
    sigset_t FBefore;
};

std::string FolderOf(const std::string& aPath)
{
    return aPath.substr(0, aPath.find_last_of('/') + 1);
}

std::string TemporaryNameFor(const std::string& aPath)
{
    return FolderOf(aPath) + TemporaryFileName();
}

// The file a path names once every link on its last part is followed; a link to nothing gives the path it points
// at, where the file will be created.
std::string FollowLinks(const std::string& aPath)
{
    std::string path = aPath;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(n));
        path = !target.empty() && target.front() == '/' ? target : FolderOf(path) + target;
    }
    throw EInOutError("Cannot create file " + QuotedPath(aPath) + ": " + SystemReason(ELOOP));
}

// A path too long or a folder that is not there is an input/output error; any other refusal means the file
// cannot be created.
[[noreturn]] void Refuse(const std::string& aPath, int aError)
{
    const std::string message = "Cannot create file " + QuotedPath(aPath) + ": " + SystemReason(aError);
    if (aError == ENAMETOOLONG || aError == ENOENT || aError == ENOTDIR || aError == ELOOP)
        throw EInOutError(message);
    throw EFCreateError(message);
}

[[noreturn]] void WriteFailed(const std::string& aPath, int aError)
{
    throw EWriteError("Error writing file " + QuotedPath(aPath) + ": " + SystemReason(aError));
}

// Gives the new file the mode and, as far as the process may, the owner and group of the file it replaces.
void KeepRights(int aFd, const struct stat& aOld)
{
    if (::fchown(aFd, aOld.st_uid, aOld.st_gid) != 0)
        static_cast<void>(::fchown(aFd, static_cast<uid_t>(-1), aOld.st_gid));
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    static_cast<void>(::fchmod(aFd, aOld.st_mode & 07777));
}

void WriteAll(int aFd, std::string_view aBytes, const std::string& aPath)
{
    std::size_t written = 0;
    while (written < aBytes.size()) {
        const ssize_t n = ::write(aFd, aBytes.data() + written, aBytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            WriteFailed(aPath, errno);
        }
        written += static_cast<std::size_t>(n);
    }
}

// Gives the anonymous file a temporary name beside the target; false when no name could be made.
bool NameAnonymousFile(int aFd, std::string& aTemporary)
{
    const std::string self = "/proc/self/fd/" + std::to_string(aFd);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        aTemporary = TemporaryNameFor(aTemporary);
        // The first form needs a capability that root has; the second only the process's own file table.
        if (::linkat(aFd, "", AT_FDCWD, aTemporary.c_str(), AT_EMPTY_PATH) == 0 ||
            ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, aTemporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

}  // namespace

void WriteFileReplacing(const std::string& aPath, std::string_view aBytes)
{
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    // A link is kept: the file it leads to is the one replaced, in that file's own folder.
    const std::string target = FollowLinks(aPath);
    const std::string folder = ExtractFileDir(target);
    if (!folder.empty() && !DirectoryExists(folder))
        Refuse(aPath, ENOENT);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // Renaming over a folder, a FIFO or a device would put a file where the system keeps something else.
    if (replacing && !S_ISREG(old.st_mode))
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + NotRegularReason(old.st_mode));
    // The rename below would replace even a file that may not be written, so refuse it the way an in-place
    // write would.
    if (replacing && ::access(target.c_str(), W_OK) != 0)
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + SystemReason(errno));

    // Best an anonymous file, which has no name until it is complete, so that a run ended meanwhile leaves
    // nothing behind; where the file system has none, a named one, with the ending signals held back.
    std::string temporary = target;
    std::optional<TEndSignalsHeld> held;
    int raw = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (raw < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Refuse(aPath, errno);
        held.emplace();
        for (int attempt = 0; attempt < NameAttempts && raw < 0; ++attempt) {
            temporary = TemporaryNameFor(target);
            raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (raw < 0 && errno != EEXIST)
                break;
        }
        if (raw < 0)
            Refuse(aPath, errno);
    }
    TFileDescriptor fd(raw);
    const bool anonymous = !held;

    try {
        WriteAll(fd.Get(), aBytes, aPath);
        if (replacing)
            KeepRights(fd.Get(), old);
        if (::fsync(fd.Get()) != 0)
            WriteFailed(aPath, errno);
        if (anonymous) {
            held.emplace();
            if (!NameAnonymousFile(fd.Get(), temporary))
                Refuse(aPath, errno);
        }
    } catch (...) {
        if (!anonymous)
            ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd.Release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        WriteFailed(aPath, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Refuse(aPath, error);
    }
}

}  // namespace Ledgerwick
