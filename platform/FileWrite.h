#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

class TInstallationBoundary;

/// Replaces the file at the path by the bytes, through a temporary file in the same folder that is renamed
/// over the target once complete, so that a failed write leaves an existing file as it was and no temporary
/// file behind. A missing folder or a path too long raise EInOutError, a file that cannot be created or opened
/// for writing EFCreateError, a failure while writing the bytes EWriteError; each message names the target
/// and the system's reason. Characters not allowed in paths raise EArgumentError.
void WriteFileReplacing(const std::string& aPath, std::string_view aBytes);

/// As WriteFileReplacing, but a link at the path is replaced by the file instead of being written through.
void WriteFileReplacingLink(const std::string& aPath, std::string_view aBytes);

/// As WriteFileReplacing for a file below the Studio root while the boundary is active: the file is written
/// from a handle of its folder reached from the root's handle one step at a time, each link resolved against
/// the resolved root, and the folder's handles are held until the file is renamed into place, so that no link
/// swapped in meanwhile can lead the write elsewhere. A link at the file's own name is followed while its target
/// stays inside. A link that leads outside raises EFCreateError naming it, and nothing is written. An inactive
/// boundary, or a path it does not cover, writes as WriteFileReplacing.
void WriteFileInside(const TInstallationBoundary& aBoundary, const std::string& aPath, std::string_view aBytes);

}  // namespace Ledgerwick
