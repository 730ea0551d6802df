#include "platform/Containment.h"

#include <windows.h>

#include "platform/win32/FinalPathWin32.h"
#include "platform/win32/HandleWin32.h"
#include "platform/win32/WalkBelowWin32.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

std::string ResolvedPath(const std::string& aPath)
{
    if (aPath.empty())
        return {};
    // Folders open only with backup semantics; reparse points on the way are followed.
    const THandle handle(::CreateFileW(LongPath(aPath).c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.Valid())
        return {};
    return FinalPathOf(handle.Get());
}

std::intptr_t TInstallationBoundary::OpenRoot(const std::string& aResolvedRoot)
{
    // Shared for every use, so that holding it for a scan keeps no one from renaming the root; each walk checks
    // that the root's path still leads to this folder by its file ID.
    const HANDLE root = ::CreateFileW(LongPath(aResolvedRoot).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return root == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(root);
}

void TInstallationBoundary::CloseRoot(std::intptr_t aHandle)
{
    ::CloseHandle(reinterpret_cast<HANDLE>(aHandle));
}

std::shared_ptr<void> TInstallationBoundary::NewHeldFolders()
{
    // Each walk below the root checks every step by its reparse tag and file ID; none is kept.
    return nullptr;
}

TBelowKind TInstallationBoundary::KindOf(const std::string& aPath) const
{
    if (!Guards(aPath)) {
        const DWORD attributes =
            aPath.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(LongPath(aPath).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return TBelowKind::bkMissing;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TBelowKind::bkFolder : TBelowKind::bkFile;
    }
    std::vector<std::string> steps;
    try {
        steps = StepsBelow(aPath);
    } catch (const std::exception&) {
        return TBelowKind::bkMissing;
    }
    if (steps.empty())
        return TBelowKind::bkFolder;
    const TWalkBelow walk(*this, steps, steps.size() - 1);
    TWalkEnd end = TWalkEnd::weReached;
    DWORD error = 0;
    const THandle handle =
        walk.OpenName(steps.back(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, end, error);
    if (end == TWalkEnd::weLink)
        return TBelowKind::bkLink;
    BY_HANDLE_FILE_INFORMATION info{};
    if (end != TWalkEnd::weReached || !::GetFileInformationByHandle(handle.Get(), &info))
        return TBelowKind::bkMissing;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return TBelowKind::bkFolder;
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
        return TBelowKind::bkOther;
    return IsForeignHardLink(handle.Get(), walk.FolderHandle()) ? TBelowKind::bkLink : TBelowKind::bkFile;
}

void WalkStepwiseForTesting(bool)
{
    // Every walk here goes one step at a time.
}

}  // namespace Ledgerwick
