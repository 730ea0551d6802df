#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// Replaces the file at the path by the bytes, through a temporary file in the same folder that is renamed
/// over the target once complete, so that a failed write leaves an existing file as it was and no temporary
/// file behind. A missing folder or a path too long raise EInOutError, a file that cannot be created or opened
/// for writing EFCreateError, a failure while writing the bytes EWriteError; each message names the target
/// and the system's reason. Characters not allowed in paths raise EArgumentError.
void WriteFileReplacing(const std::string& aPath, std::string_view aBytes);

}  // namespace Ledgerwick
