#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// True when a file (not a folder) exists at the path; links are followed. Never raises.
bool FileExists(const std::string& aPath);

/// True when a folder exists at the path; links are followed. Never raises.
bool DirectoryExists(const std::string& aPath);

struct TDirEntry {
    std::string Name;
    bool IsDirectory = false;
};

/// The entries of a folder except "." and "..", in the order the system enumerates them, hidden ones
/// included. A folder that cannot be opened for listing lists as empty. A folder that does not exist, or whose
/// path the system refuses as too long, raises EInOutError.
std::vector<TDirEntry> ListDirectory(const std::string& aPath);

/// The whole content of a file. Raises EInOutError naming the file and the system's reason.
std::string ReadFileBytes(const std::string& aPath);

/// Replaces the file at the path by the bytes, through a temporary file in the same folder that is renamed
/// over the target once complete, so that a failed write leaves an existing file as it was and no temporary
/// file behind. A missing folder or a path too long raise EInOutError, a file that cannot be created or opened
/// for writing EFCreateError, a failure while writing the bytes EWriteError; each message names the target
/// and the system's reason. Characters not allowed in paths raise EArgumentError.
void WriteFileReplacing(const std::string& aPath, std::string_view aBytes);

/// The path of a name inside a folder as Windows would find it: the exact name when an entry of that name
/// exists, else an entry whose name differs only in ASCII letter case, else the exact name. On Windows the
/// file system already compares that way, so the joined path is returned as it is.
std::string ResolveInFolder(const std::string& aFolder, const std::string& aName);

/// Full path of the running executable.
std::string OwnExecutablePath();

}  // namespace Ledgerwick
