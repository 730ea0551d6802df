#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Ledgerwick {

class TInstallationBoundary;

/// Replaces the file at the path by the bytes, through a temporary file in the same folder that is renamed
/// over the target once complete, so that a failed write leaves an existing file as it was and no temporary
/// file behind. A missing folder or a path too long raise EInOutError, a file that cannot be created or opened
/// for writing EFCreateError, a failure while writing the bytes EWriteError; each message names the target
/// and the system's reason. Characters not allowed in paths raise EArgumentError. A link at the path is written
/// through, except with administrator rights one that another user owns: it is replaced by the file.
void WriteFileReplacing(const std::string& aPath, std::string_view aBytes);

/// As WriteFileReplacing, but a link at the path is replaced by the file instead of being written through.
void WriteFileReplacingLink(const std::string& aPath, std::string_view aBytes);

/// As WriteFileReplacing for a file the boundary guards: the file is written from a handle of its folder,
/// reached from the root's handle one step at a time without following a link, and a link at the file's own
/// name is replaced by the file, its target never opened. A link on the way raises EFCreateError naming it, and
/// nothing is written. Once the file is in place, the folder is reached from the root again: when it is no
/// longer the folder written into (moved out meanwhile), the new file is removed through the folder's handle
/// and EFCreateError names the folder. A new file is 0644 less the umask; one that replaces a file takes its
/// read and write bits, and with administrator rights it is writable by its owner alone. A path the boundary does
/// not guard writes as WriteFileReplacing.
void WriteFileInside(const TInstallationBoundary& aBoundary, const std::string& aPath, std::string_view aBytes);

/// For tests: called by WriteFileInside after the file is in place and before its folder is checked; empty to
/// stop.
void SetFolderCheckSeamForTesting(std::function<void()> aSeam);

}  // namespace Ledgerwick
