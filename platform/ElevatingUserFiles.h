#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Ledgerwick {

/// True off Windows in a process that pkexec started as root for a user it names (PKEXEC_UID): the file that user
/// handed over is then reached with ReadAsElevatingUser and WriteAsElevatingUser only. Never raises.
bool ActsForElevatingUser();

/// The bytes of the file, read by a child process that has taken exactly the credentials of the user who asked
/// for this elevated instance (user, primary group and supplementary groups) before it opens the file, so that
/// nothing only root, or root's groups, may read is reached, whatever links that user puts on the way; without
/// ActsForElevatingUser, the process reads it itself. No value when nothing is at the path. Raises EInOutError
/// naming the file for a folder or anything else that is not a regular file, one the user may not read, and a
/// child that could not run; at most 16 MiB are read.
std::optional<std::string> ReadAsElevatingUser(const std::string& aFile);

/// Replaces the file by the bytes as WriteFileReplacingLink does (a link at its name is replaced, not followed),
/// in such a child; without ActsForElevatingUser, the process writes it itself. Raises EFCreateError naming the
/// file and the reason.
void WriteAsElevatingUser(const std::string& aFile, std::string_view aBytes);

}  // namespace Ledgerwick
