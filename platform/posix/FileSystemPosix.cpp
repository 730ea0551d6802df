#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "platform/posix/FileKindPosix.h"
#include "platform/posix/HeldFoldersPosix.h"
#include "platform/posix/SystemErrorPosix.h"
#include "platform/posix/WalkBelowPosix.h"

namespace Ledgerwick {

namespace {

[[noreturn]] void RefuseOpen(const std::string& aPath, const std::string& aReason)
{
    throw EInOutError("Cannot open file " + QuotedPath(aPath) + ": " + aReason);
}

// A regular file opened from its folder's handle, reached from the root's one without following links.
int OpenBelow(const std::string& aPath, const TInstallationBoundary& aBoundary, struct stat& aInfo)
{
    const std::vector<std::string> steps = aBoundary.StepsBelow(aPath);
    if (steps.empty())
        RefuseOpen(aPath, NotRegularReason(S_IFDIR));
    const std::shared_ptr<const TFileDescriptor> folder = ReachFolderBelow(aBoundary, steps, steps.size() - 1);
    if (folder == nullptr)
        RefuseOpen(aPath, errno == ELOOP ? std::string(LinkReason) : SystemReason(errno));
    const char* const name = steps.back().c_str();
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device can act on it.
    if (::fstatat(folder->Get(), name, &aInfo, AT_SYMLINK_NOFOLLOW) != 0)
        RefuseOpen(aPath, SystemReason(errno));
    if (S_ISLNK(aInfo.st_mode))
        RefuseOpen(aPath, std::string(LinkReason));
    if (!S_ISREG(aInfo.st_mode))
        RefuseOpen(aPath, NotRegularReason(aInfo.st_mode));
    TFileDescriptor fd(::openat(folder->Get(), name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd.Valid())
        RefuseOpen(aPath, errno == ELOOP ? std::string(LinkReason) : SystemReason(errno));
    // What was opened counts, in case the name was given to something else in between.
    if (::fstat(fd.Get(), &aInfo) != 0 || !S_ISREG(aInfo.st_mode))
        RefuseOpen(aPath, NotRegularReason(aInfo.st_mode));
    if (IsForeignHardLink(aInfo, folder->Get()))
        RefuseOpen(aPath, std::string(LinkReason));
    return fd.Release();
}

int OpenFollowingLinks(const std::string& aPath, struct stat& aInfo)
{
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device can act on it.
    if (::stat(aPath.c_str(), &aInfo) != 0)
        RefuseOpen(aPath, SystemReason(errno));
    if (!S_ISREG(aInfo.st_mode))
        RefuseOpen(aPath, NotRegularReason(aInfo.st_mode));
    TFileDescriptor fd(::open(aPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid())
        RefuseOpen(aPath, SystemReason(errno));
    // What was opened counts, in case the name was given to something else in between.
    if (::fstat(fd.Get(), &aInfo) != 0 || !S_ISREG(aInfo.st_mode))
        RefuseOpen(aPath, NotRegularReason(aInfo.st_mode));
    return fd.Release();
}

// A folder's descriptor for listing: reached from the root's handle without following links where guarded.
int OpenForListing(const std::string& aPath, const TInstallationBoundary* aBoundary)
{
    if (aBoundary == nullptr || !aBoundary->Guards(aPath))
        return ::open(aPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::vector<std::string> steps = aBoundary->StepsBelow(aPath);
    const std::shared_ptr<const TFileDescriptor> folder = ReachFolderBelow(*aBoundary, steps, steps.size());
    if (folder == nullptr) {
        if (errno == ELOOP)
            throw EInOutError("Cannot list folder " + QuotedPath(aPath) + ": " + std::string(LinkReason));
        return -1;
    }
    return ::openat(folder->Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

// Anything but a folder counts, a device or FIFO included. Links are followed, so one that leads
// nowhere answers false.
bool FileExists(const std::string& aPath)
{
    struct stat info {};
    return !aPath.empty() && ::stat(aPath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::uint64_t FileSizeOf(const std::string& aPath)
{
    struct stat info {};
    if (aPath.empty() || ::stat(aPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

bool DirectoryExists(const std::string& aPath)
{
    struct stat info {};
    return !aPath.empty() && ::stat(aPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<TDirEntry> ListDirectory(const std::string& aPath, const TInstallationBoundary* aBoundary)
{
    std::vector<TDirEntry> entries;
    const bool guarded = aBoundary != nullptr && aBoundary->Guards(aPath);
    const int fd = OpenForListing(aPath, aBoundary);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (dir == nullptr) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (error == EACCES || error == EPERM)
            return entries;
        throw EInOutError("Cannot list folder " + QuotedPath(aPath) + ": " + SystemReason(error));
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        TDirEntry listed{name, entry->d_type == DT_DIR, entry->d_type == DT_LNK};
        if (entry->d_type == DT_UNKNOWN || (entry->d_type == DT_LNK && !guarded)) {
            struct stat info {};
            // Joined without the check of Windows path characters: the entry is listed whatever its name, and
            // the caller decides what to make of a name Windows could not hold.
            const int follow = guarded ? AT_SYMLINK_NOFOLLOW : 0;
            if (::fstatat(::dirfd(dir), name.c_str(), &info, follow) == 0) {
                listed.IsDirectory = S_ISDIR(info.st_mode);
                listed.IsLink = S_ISLNK(info.st_mode);
            } else {
                listed.IsDirectory = false;
            }
        }
        if (!guarded)
            listed.IsLink = false;
        entries.push_back(listed);
    }
    ::closedir(dir);
    return entries;
}

TReadOnlyFile::TReadOnlyFile(const std::string& aPath, const TInstallationBoundary* aBoundary) : FPath(aPath)
{
    if (aPath.empty())
        throw EInOutError("Cannot open file \"\": the path is empty");
    CheckPathChars(aPath);
    struct stat info {};
    FHandle = aBoundary != nullptr && aBoundary->Guards(aPath) ? OpenBelow(aPath, *aBoundary, info)
                                                               : OpenFollowingLinks(aPath, info);
    FSize = static_cast<std::uint64_t>(info.st_size);
}

bool TReadOnlyFile::SizeChanged() const
{
    struct stat info {};
    return ::fstat(static_cast<int>(FHandle), &info) != 0 || static_cast<std::uint64_t>(info.st_size) != FSize;
}

TReadOnlyFile::~TReadOnlyFile()
{
    ::close(static_cast<int>(FHandle));
}

// Loops because pread may return less than asked. The result is shorter than aLength only at the
// end of the file: 20 bytes asked at offset 90 of a 100-byte file give 10, then 0, and a string of
// 10.
std::string TReadOnlyFile::Fetch(std::uint64_t aOffset, std::size_t aLength) const
{
    std::string bytes(aLength, '\0');
    std::size_t done = 0;
    while (done < aLength) {
        const ssize_t n =
            ::pread(static_cast<int>(FHandle), bytes.data() + done, aLength - done, static_cast<off_t>(aOffset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError("Cannot read file " + QuotedPath(FPath) + ": " + SystemReason(errno));
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::string ResolveInFolder(const std::string& aFolder, const std::string& aName,
                            const TInstallationBoundary* aBoundary)
{
    const std::string exact = PathJoin(aFolder, aName);
    if (aName.empty() || IsRootedName(aName))
        return exact;
    // Below the root nothing is looked into through a link, or the names a link leads to would show in the path
    // answered.
    if (aBoundary != nullptr && aBoundary->Guards(exact)) {
        if (aBoundary->KindOf(exact) != TBelowKind::bkMissing)
            return exact;
        try {
            for (const TDirEntry& entry : ListDirectory(aFolder, aBoundary))
                if (SameTextAscii(entry.Name, aName))
                    return PathJoin(aFolder, entry.Name);
        } catch (const Exception&) {
            // A folder that is a link, or cannot be listed, holds no other spelling.
        }
        return exact;
    }
    struct stat info {};
    if (::lstat(exact.c_str(), &info) == 0)
        return exact;
    DIR* dir = ::opendir(aFolder.empty() ? "." : aFolder.c_str());
    if (dir == nullptr)
        return exact;
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        if (SameTextAscii(entry->d_name, aName)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found.empty() ? exact : PathJoin(aFolder, found);
}

std::string OwnExecutablePath()
{
    std::array<char, 4096> buffer{};
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    // readlink writes no terminating zero; the length it returns bounds the string.
    return std::string(buffer.data(), static_cast<size_t>(n));
}

}  // namespace Ledgerwick
