#include "platform/FileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"
#include "platform/UserPath.h"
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
// aReplaceLink it is replaced by the file, otherwise refused, since the callers have followed it already.
void ReplaceInFolder(int aFolder, const std::string& aName, const std::string& aPath, std::string_view aBytes,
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
    int raw = ::openat(aFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (raw < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Refuse(aPath, errno);
        held.emplace();
        for (int attempt = 0; attempt < NameAttempts && raw < 0; ++attempt) {
            temporary = TemporaryFileName();
            raw = ::openat(aFolder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
            if (!NameAnonymousFile(fd.Get(), aFolder, temporary))
                Refuse(aPath, errno);
        }
    } catch (...) {
        if (!anonymous)
            ::unlinkat(aFolder, temporary.c_str(), 0);
        throw;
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
}

// Opens a folder for the *at calls; search permission is all it needs.
int OpenFolder(const std::string& aFolder, const std::string& aPath)
{
    const int fd = ::open(aFolder.empty() ? "." : aFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Refuse(aPath, errno);
    return fd;
}

std::vector<std::string> Steps(const std::string& aPath)
{
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= aPath.size()) {
        const std::size_t end = std::min(aPath.find('/', start), aPath.size());
        if (end > start)
            steps.push_back(aPath.substr(start, end - start));
        start = end + 1;
    }
    return steps;
}

std::string LinkText(int aFolder, const std::string& aName)
{
    std::string target(4096, '\0');
    const ssize_t n = ::readlinkat(aFolder, aName.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size())
        return {};
    target.resize(static_cast<std::size_t>(n));
    return target;
}

/// The walk from the root's handle to the folder of a file, one step at a time with O_NOFOLLOW, each link
/// resolved by hand against the resolved root: an absolute link counts when its target lies below the root, a
/// relative one is followed from the folder it stands in, and ".." never climbs above the root. It holds the
/// handle of every folder on the way.
class TBeneathWalk {
public:
    TBeneathWalk(const TInstallationBoundary& aBoundary, const std::string& aPath) : FBoundary(aBoundary), FPath(aPath)
    {
        FChain.push_back(OpenFolder(aBoundary.ResolvedRoot(), aPath));
        FNames.emplace_back();
    }
    ~TBeneathWalk()
    {
        for (const int fd : FChain)
            ::close(fd);
    }
    TBeneathWalk(const TBeneathWalk&) = delete;
    TBeneathWalk& operator=(const TBeneathWalk&) = delete;

    /// Walks the steps below the root and answers the folder's handle and the file's name in it, every link at
    /// the name followed while it stays inside. Raises EFCreateError naming a link that leads outside.
    std::pair<int, std::string> Resolve(std::vector<std::string> aSteps)
    {
        std::deque<std::string> pending(aSteps.begin(), aSteps.end());
        for (;;) {
            if (pending.empty())
                Refuse(FPath, EISDIR);
            std::string step = pending.front();
            pending.pop_front();
            if (step == ".")
                continue;
            if (step == "..") {
                if (FChain.size() == 1)
                    Outside();
                ::close(FChain.back());
                FChain.pop_back();
                FNames.pop_back();
                continue;
            }
            struct stat info {};
            const bool exists = ::fstatat(FChain.back(), step.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
            if (exists && S_ISLNK(info.st_mode)) {
                FollowLink(step, pending);
                continue;
            }
            if (pending.empty())
                return {FChain.back(), step};
            const int fd = ::openat(FChain.back(), step.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                // Replaced by a link since it was looked at: taken again from the top of this step.
                if (errno == ENOTDIR && ::fstatat(FChain.back(), step.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(info.st_mode)) {
                    // Each retry counts as a hop, so that an entry flipped between a folder and a link for ever
                    // cannot keep the walk going.
                    if (++FHops > MaxLinkHops)
                        Refuse(FPath, ELOOP);
                    pending.push_front(step);
                    continue;
                }
                Refuse(FPath, errno);
            }
            FChain.push_back(fd);
            FNames.push_back(step);
        }
    }

private:
    void FollowLink(const std::string& aStep, std::deque<std::string>& aPending)
    {
        if (++FHops > MaxLinkHops)
            Refuse(FPath, ELOOP);
        FLink = ShownPath(aStep);
        const std::string target = LinkText(FChain.back(), aStep);
        if (target.empty())
            Refuse(FPath, EINVAL);
        std::vector<std::string> steps;
        if (target.front() == '/') {
            const std::string& root = FBoundary.ResolvedRoot();
            if (!FBoundary.HoldsResolved(target))
                Outside();
            steps = Steps(target.substr(root.size()));
            while (FChain.size() > 1) {
                ::close(FChain.back());
                FChain.pop_back();
                FNames.pop_back();
            }
        } else {
            steps = Steps(target);
        }
        aPending.insert(aPending.begin(), steps.begin(), steps.end());
    }

    // The step's path below the root as given, as the user knows it.
    std::string ShownPath(const std::string& aStep) const
    {
        std::string path = FBoundary.GivenRoot();
        for (std::size_t i = 1; i < FNames.size(); ++i)
            path += '/' + FNames[i];
        return path + '/' + aStep;
    }

    [[noreturn]] void Outside() const
    {
        throw EFCreateError("Cannot create file " + QuotedPath(FPath) + ": " + std::string(OutsideLinkReason) + ": " +
                            QuotedPath(FLink));
    }

    const TInstallationBoundary& FBoundary;
    const std::string& FPath;
    std::vector<int> FChain;
    std::vector<std::string> FNames;
    std::string FLink;
    int FHops = 0;
};

}  // namespace

void WriteFileReplacing(const std::string& aPath, std::string_view aBytes)
{
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    // A link is kept: the file it leads to is the one replaced, in that file's own folder.
    const std::string target = FollowLinks(aPath);
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const TFileDescriptor folderFd(OpenFolder(folder, aPath));
    ReplaceInFolder(folderFd.Get(), target.substr(folder.size()), aPath, aBytes, false);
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
    if (!aBoundary.Active() || !aBoundary.Covers(aPath)) {
        WriteFileReplacing(aPath, aBytes);
        return;
    }
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    const std::string absolute = AbsolutePath(aPath);
    TBeneathWalk walk(aBoundary, aPath);
    const auto [folder, name] = walk.Resolve(Steps(absolute.substr(aBoundary.GivenRoot().size())));
    ReplaceInFolder(folder, name, aPath, aBytes, false);
}

}  // namespace Ledgerwick
