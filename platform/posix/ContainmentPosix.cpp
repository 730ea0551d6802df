#include "platform/Containment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/HeldFoldersPosix.h"
#include "platform/posix/WalkBelowPosix.h"

namespace Ledgerwick {

std::string ResolvedPath(const std::string& aPath)
{
    if (aPath.empty())
        return {};
    char* resolved = ::realpath(aPath.c_str(), nullptr);
    if (resolved == nullptr)
        return {};
    std::string path = resolved;
    ::free(resolved);
    return path;
}

std::intptr_t TInstallationBoundary::OpenRoot(const std::string& aResolvedRoot)
{
    return ::open(aResolvedRoot.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void TInstallationBoundary::CloseRoot(std::intptr_t aHandle)
{
    ::close(static_cast<int>(aHandle));
}

TBelowKind TInstallationBoundary::KindOf(const std::string& aPath) const
{
    struct stat info {};
    if (!Guards(aPath)) {
        if (aPath.empty() || ::stat(aPath.c_str(), &info) != 0)
            return TBelowKind::bkMissing;
        return S_ISDIR(info.st_mode)   ? TBelowKind::bkFolder
               : S_ISREG(info.st_mode) ? TBelowKind::bkFile
                                       : TBelowKind::bkOther;
    }
    std::vector<std::string> steps;
    try {
        steps = StepsBelow(aPath);
    } catch (const std::exception&) {
        return TBelowKind::bkMissing;
    }
    if (steps.empty())
        return TBelowKind::bkFolder;
    const std::shared_ptr<const TFileDescriptor> folder = ReachFolderBelow(*this, steps, steps.size() - 1);
    if (folder == nullptr)
        return errno == ELOOP ? TBelowKind::bkLink : TBelowKind::bkMissing;
    if (::fstatat(folder->Get(), steps.back().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return TBelowKind::bkMissing;
    if (S_ISLNK(info.st_mode))
        return TBelowKind::bkLink;
    if (S_ISDIR(info.st_mode))
        return TBelowKind::bkFolder;
    if (!S_ISREG(info.st_mode))
        return TBelowKind::bkOther;
    return IsForeignHardLink(info, folder->Get()) ? TBelowKind::bkLink : TBelowKind::bkFile;
}

}  // namespace Ledgerwick
