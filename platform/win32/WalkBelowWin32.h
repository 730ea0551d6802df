#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/HandleWin32.h"

namespace Ledgerwick {

class TInstallationBoundary;

/// How a walk below the root ended.
enum class TWalkEnd { weReached, weLink, weMissing, weFailed };

/// The folders from the resolved root down to a guarded path, each opened by itself without following a reparse
/// point and held without delete sharing while the walk lives, so that none of them can be renamed or replaced
/// meanwhile and a path made of them leads through exactly these folders. A step is a link when it is a reparse
/// point, and also when its final path is not the path the walk made of the root and the steps (Wine shows a
/// Unix link as the file it leads to, with the target's final path). The root is the boundary's root when its
/// file ID is the one the boundary opened.
class TWalkBelow {
public:
    /// Walks the first aCount steps.
    TWalkBelow(const TInstallationBoundary& aBoundary, const std::vector<std::string>& aSteps, std::size_t aCount);

    TWalkEnd End() const { return FEnd; }
    DWORD Error() const { return FError; }
    /// The folder reached, as a path through the held folders.
    const std::string& Folder() const { return FFolder; }
    HANDLE FolderHandle() const { return FHeld.empty() ? INVALID_HANDLE_VALUE : FHeld.back()->Get(); }

    /// Opens a name of the folder reached, reparse points not followed, and tells a link as a step is told. The
    /// handle is invalid unless aEnd is weReached.
    THandle OpenName(const std::string& aName, DWORD aAccess, DWORD aShare, TWalkEnd& aEnd, DWORD& aError) const;

private:
    TWalkEnd FEnd = TWalkEnd::weReached;
    DWORD FError = 0;
    std::string FFolder;
    std::vector<std::unique_ptr<THandle>> FHeld;
};

/// The volume and file ID of what a handle has open; false when the system cannot tell.
bool FileIdOf(HANDLE aHandle, std::uint64_t& aVolume, std::uint64_t& aFile);

/// A file with more names than one whose owner is not the owner of the folder it was found in.
bool IsForeignHardLink(HANDLE aFile, HANDLE aFolder);

}  // namespace Ledgerwick
