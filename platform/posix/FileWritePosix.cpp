#include "platform/FileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/ProcessToken.h"
#include "platform/TemporaryName.h"
#include "platform/UserPath.h"
#include "platform/posix/FileKindPosix.h"
#include "platform/posix/SystemErrorPosix.h"
#include "platform/posix/WalkBelowPosix.h"

namespace Ledgerwick {

namespace {

constexpr int MaxLinkHops = 40;
constexpr int NameAttempts = 16;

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

// The file a path names once every link on its last part is followed; a link to nothing gives the path it points
// at, where the file will be created. With administrator rights only the process's own links are followed: this
// resolution is no open by the kernel, so its guard against links planted in shared folders does not apply, and
// a link of someone else is where the file goes (aAtLink), replacing the link.
std::string FollowLinks(const std::string& aPath, bool& aAtLink)
{
    std::string path = aPath;
    const bool elevated = ProcessIsElevated();
    aAtLink = false;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        if (elevated && info.st_uid != ::geteuid()) {
            aAtLink = true;
            return path;
        }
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

// Gives the new file the owner and group of the file it replaces, as far as the process may, and its read and
// write bits: the new file is no program, and a run with administrator rights leaves it writable by its owner
// alone.
void KeepRights(int aFd, const struct stat& aOld, bool aElevated)
{
    if (::fchown(aFd, aOld.st_uid, aOld.st_gid) != 0)
        static_cast<void>(::fchown(aFd, static_cast<uid_t>(-1), aOld.st_gid));
    const mode_t mode = aOld.st_mode & (aElevated ? 0644 : 0666);
    static_cast<void>(::fchmod(aFd, mode));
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

// Gives the anonymous file a temporary name in the folder; false when no name could be made.
bool NameAnonymousFile(int aFd, int aFolder, std::string& aTemporary)
{
    const std::string self = "/proc/self/fd/" + std::to_string(aFd);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        aTemporary = TemporaryFileName();
        // The first form needs a capability that root has; the second only the process's own file table.
        if (::linkat(aFd, "", aFolder, aTemporary.c_str(), AT_EMPTY_PATH) == 0 ||
            ::linkat(AT_FDCWD, self.c_str(), aFolder, aTemporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Replaces the file of that name in the folder, everything relative to the folder's handle, so that no link
// swapped into the path meanwhile can move the write elsewhere. A link at the name is not followed: with
// aReplaceLink it is replaced by the file, otherwise refused, since the callers have followed it already. A new
// file without one to replace is 0644 less the umask. Answers what the file written is.
struct stat ReplaceInFolder(int aFolder, const std::string& aName, const std::string& aPath, std::string_view aBytes,
                            bool aReplaceLink)
{
    struct stat old {};
    bool replacing = ::fstatat(aFolder, aName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing && aReplaceLink && S_ISLNK(old.st_mode))
        replacing = false;
    // Renaming over a folder, a FIFO or a device would put a file where the system keeps something else.
    if (replacing && !S_ISREG(old.st_mode))
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + NotRegularReason(old.st_mode));
    // The rename below would replace even a file that may not be written, so refuse it the way an in-place
    // write would.
    if (replacing && ::faccessat(aFolder, aName.c_str(), W_OK, AT_EACCESS) != 0)
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + SystemReason(errno));

    // Best an anonymous file, which has no name until it is complete, so that a run ended meanwhile leaves
    // nothing behind; where the file system has none, a named one, with the ending signals held back.
    std::string temporary;
    std::optional<TEndSignalsHeld> held;
    int raw = ::openat(aFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (raw < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Refuse(aPath, errno);
        held.emplace();
        for (int attempt = 0; attempt < NameAttempts && raw < 0; ++attempt) {
            temporary = TemporaryFileName();
            raw = ::openat(aFolder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
            KeepRights(fd.Get(), old, ProcessIsElevated());
        if (::fsync(fd.Get()) != 0)
            WriteFailed(aPath, errno);
        if (anonymous) {
            held.emplace();
            if (!NameAnonymousFile(fd.Get(), aFolder, temporary))
                Refuse(aPath, errno);
        }
    } catch (...) {
        if (!anonymous)
            ::unlinkat(aFolder, temporary.c_str(), 0);
        throw;
    }
    struct stat written {};
    if (::fstat(fd.Get(), &written) != 0) {
        const int error = errno;
        ::unlinkat(aFolder, temporary.c_str(), 0);
        WriteFailed(aPath, error);
    }
    if (::close(fd.Release()) != 0) {
        const int error = errno;
        ::unlinkat(aFolder, temporary.c_str(), 0);
        WriteFailed(aPath, error);
    }
    if (::renameat(aFolder, temporary.c_str(), aFolder, aName.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(aFolder, temporary.c_str(), 0);
        Refuse(aPath, error);
    }
    return written;
}

// Opens a folder for the *at calls; search permission is all it needs.
int OpenFolder(const std::string& aFolder, const std::string& aPath)
{
    const int fd = ::open(aFolder.empty() ? "." : aFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Refuse(aPath, errno);
    return fd;
}

std::function<void()>& FolderCheckSeam()
{
    static std::function<void()> seam;
    return seam;
}

// The folder written into is still the one reached from the root by its path: one moved out meanwhile by
// someone who may write its parent must not keep a file root wrote.
bool StillInPlace(const TInstallationBoundary& aBoundary, const std::vector<std::string>& aSteps, int aFolder)
{
    const TFileDescriptor again = OpenFolderBelow(static_cast<int>(aBoundary.RootHandle()), aSteps, aSteps.size() - 1);
    struct stat now {};
    struct stat held {};
    return again.Valid() && ::fstat(again.Get(), &now) == 0 && ::fstat(aFolder, &held) == 0 &&
           now.st_dev == held.st_dev && now.st_ino == held.st_ino;
}

}  // namespace

void WriteFileReplacing(const std::string& aPath, std::string_view aBytes)
{
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    // A link is kept: the file it leads to is the one replaced, in that file's own folder.
    bool atLink = false;
    const std::string target = FollowLinks(aPath, atLink);
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const TFileDescriptor folderFd(OpenFolder(folder, aPath));
    ReplaceInFolder(folderFd.Get(), target.substr(folder.size()), aPath, aBytes, atLink);
}

void WriteFileReplacingLink(const std::string& aPath, std::string_view aBytes)
{
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    const std::size_t slash = aPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : aPath.substr(0, slash + 1);
    const TFileDescriptor folderFd(OpenFolder(folder, aPath));
    ReplaceInFolder(folderFd.Get(), aPath.substr(folder.size()), aPath, aBytes, true);
}

void WriteFileInside(const TInstallationBoundary& aBoundary, const std::string& aPath, std::string_view aBytes)
{
    if (!aBoundary.Guards(aPath)) {
        WriteFileReplacing(aPath, aBytes);
        return;
    }
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    const std::vector<std::string> steps = aBoundary.StepsBelow(aPath);
    if (steps.empty())
        Refuse(aPath, EISDIR);
    const int root = static_cast<int>(aBoundary.RootHandle());
    const TFileDescriptor folder = OpenFolderBelow(root, steps, steps.size() - 1);
    if (!folder.Valid()) {
        if (errno != ELOOP)
            Refuse(aPath, errno);
        std::string link = aBoundary.GivenRoot();
        const std::size_t linkSteps = FirstLinkStep(root, steps);
        for (std::size_t i = 0; i < linkSteps; ++i)
            link += '/' + steps[i];
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + std::string(LinkReason) + ": " +
                            QuotedPath(link));
    }
    const struct stat written = ReplaceInFolder(folder.Get(), steps.back(), aPath, aBytes, true);
    if (FolderCheckSeam())
        FolderCheckSeam()();
    if (StillInPlace(aBoundary, steps, folder.Get()))
        return;
    struct stat there {};
    if (::fstatat(folder.Get(), steps.back().c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        there.st_dev == written.st_dev && there.st_ino == written.st_ino)
        ::unlinkat(folder.Get(), steps.back().c_str(), 0);
    throw EFCreateError("Cannot create file " + QuotedPath(aPath) +
                        ": its folder was moved out of the installation: " + QuotedPath(ExtractFileDir(aPath)));
}

void SetFolderCheckSeamForTesting(std::function<void()> aSeam)
{
    FolderCheckSeam() = std::move(aSeam);
}

}  // namespace Ledgerwick
