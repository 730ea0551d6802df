#include "platform/posix/WalkBelowPosix.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/Containment.h"

namespace Ledgerwick {

namespace {

// Cleared once the kernel or a filter of system calls has answered that it has no openat2.
std::atomic<bool> GOpenat2Usable{true};

TFileDescriptor OpenFolderStepwise(int aBase, const std::vector<std::string>& aSteps, std::size_t aCount)
{
    TFileDescriptor current(::openat(aBase, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t i = 0; i < aCount && current.Valid(); ++i) {
        if (aSteps[i] == "..") {
            errno = EXDEV;
            return TFileDescriptor();
        }
        TFileDescriptor next(::openat(current.Get(), aSteps[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.Valid()) {
            const int error = errno;
            struct stat info {};
            // O_NOFOLLOW with O_DIRECTORY answers ENOTDIR for a link; the callers tell a link by ELOOP.
            const bool link =
                ::fstatat(current.Get(), aSteps[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
            errno = link ? ELOOP : error;
            return TFileDescriptor();
        }
        current = std::move(next);
    }
    return current;
}

}  // namespace

TFileDescriptor::~TFileDescriptor()
{
    if (FFd >= 0)
        ::close(FFd);
}

TFileDescriptor& TFileDescriptor::operator=(TFileDescriptor&& aOther) noexcept
{
    if (this != &aOther) {
        if (FFd >= 0)
            ::close(FFd);
        FFd = aOther.Release();
    }
    return *this;
}

void WalkStepwiseForTesting(bool aStepwise)
{
    GOpenat2Usable = !aStepwise;
}

TFileDescriptor OpenFolderBelow(int aBase, const std::vector<std::string>& aSteps, std::size_t aCount)
{
    if (aCount == 0 || !GOpenat2Usable)
        return OpenFolderStepwise(aBase, aSteps, aCount);
    std::string relative;
    for (std::size_t i = 0; i < aCount; ++i) {
        if (aSteps[i] == "..") {
            errno = EXDEV;
            return TFileDescriptor();
        }
        if (i > 0)
            relative += '/';
        relative += aSteps[i];
    }
    // One call for the whole way: the kernel refuses every link on it, magic links of /proc included.
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_BENEATH;
    const long fd = ::syscall(SYS_openat2, aBase, relative.c_str(), &how, sizeof how);
    if (fd >= 0)
        return TFileDescriptor(static_cast<int>(fd));
    // Sandboxes that filter system calls tend to answer EPERM for one they do not know.
    if (errno == ENOSYS || errno == EPERM) {
        GOpenat2Usable = false;
        return OpenFolderStepwise(aBase, aSteps, aCount);
    }
    // Also a link at the last step, which O_DIRECTORY would otherwise report as ENOTDIR.
    if (errno == ENOTDIR) {
        const int error = errno;
        errno = FirstLinkStep(aBase, {aSteps.begin(), aSteps.begin() + static_cast<std::ptrdiff_t>(aCount)}) != 0
                    ? ELOOP
                    : error;
    }
    return TFileDescriptor();
}

std::size_t FirstLinkStep(int aBase, const std::vector<std::string>& aSteps)
{
    TFileDescriptor current(::openat(aBase, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t i = 0; i < aSteps.size() && current.Valid(); ++i) {
        struct stat info {};
        if (::fstatat(current.Get(), aSteps[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return 0;
        if (S_ISLNK(info.st_mode))
            return i + 1;
        current =
            TFileDescriptor(::openat(current.Get(), aSteps[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return 0;
}

bool IsForeignHardLink(const struct stat& aFile, int aFolder)
{
    struct stat folder {};
    if (::fstat(aFolder, &folder) != 0)
        return true;
    if (folder.st_uid == aFile.st_uid)
        return false;
    const bool ownerMayRead = folder.st_uid == 0 || (aFile.st_mode & S_IROTH) != 0 ||
                              ((aFile.st_mode & S_IRGRP) != 0 && aFile.st_gid == folder.st_gid);
    return aFile.st_nlink > 1 || !ownerMayRead;
}

}  // namespace Ledgerwick
