#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace Ledgerwick {

class TInstallationBoundary;

/// True when a file (not a folder) exists at the path; links are followed. Never raises.
bool FileExists(const std::string& aPath);

/// The size of the file at the path, links followed; 0 when there is none. Never raises.
std::uint64_t FileSizeOf(const std::string& aPath);

/// True when a folder exists at the path; links are followed. Never raises.
bool DirectoryExists(const std::string& aPath);

struct TDirEntry {
    std::string Name;
    /// Links count by what they lead to.
    bool IsDirectory = false;
    /// Only in a listing of a guarded folder: a link, which is not followed and so is no folder.
    bool IsLink = false;
};

/// The entries of a folder except "." and "..", in the order the system enumerates them, hidden ones
/// included. A folder that cannot be opened for listing lists as empty. A folder that does not exist, or whose
/// path the system refuses as too long, raises EInOutError. A folder the boundary guards is reached from the
/// root's handle without following a link (one on the way raises EInOutError with LinkReason), and the links
/// in it are listed as links.
std::vector<TDirEntry> ListDirectory(const std::string& aPath, const TInstallationBoundary* aBoundary = nullptr);

/// A regular file opened for reading, links followed unless the boundary guards the path. Anything else at the
/// path (a folder, FIFO, device or socket) is refused without being waited on or read, so that no name in an
/// installation can make a reader block or read without end. Reads are positioned and bounded by the size the
/// file had when it was opened.
class TReadOnlyFile : public TByteSource {
public:
    /// Raises EInOutError naming the file and the reason when it cannot be opened or is not a regular file. A
    /// path the boundary guards is opened from the root's handle one step at a time, no link followed; a link on
    /// the way or at the file, or a file whose link count is above one and whose owner is not its folder's
    /// owner, raises EInOutError with LinkReason, and nothing is opened through it.
    explicit TReadOnlyFile(const std::string& aPath, const TInstallationBoundary* aBoundary = nullptr);
    ~TReadOnlyFile() override;
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    std::uint64_t Size() const override { return FSize; }
    const std::string& Path() const { return FPath; }
    /// True when the file's size now differs from the size it had when it was opened. Never raises.
    bool SizeChanged() const;

protected:
    /// Raises EInOutError naming the file when reading fails; a file that shrank since it was opened gives the
    /// bytes that are still there.
    std::string Fetch(std::uint64_t aOffset, std::size_t aLength) const override;

private:
    std::string FPath;
    std::intptr_t FHandle = -1;
    std::uint64_t FSize = 0;
};

/// The whole content of a regular file, read as TReadOnlyFile reads it. Raises EInOutError naming the file and
/// the reason, also for anything that is not a regular file and for a file whose size changed while it was read.
std::string ReadFileBytes(const std::string& aPath, const TInstallationBoundary* aBoundary = nullptr);

/// The whole content of a file TReadOnlyFile has open. Raises EInOutError naming it when its size changed while
/// it was read, since its bytes may then be of no one state of the file.
std::string ReadWholeFile(const TReadOnlyFile& aFile);

/// The path of a name inside a folder as Windows would find it: the exact name when an entry of that name
/// exists, else an entry whose name differs only in ASCII letter case, else the exact name. On Windows the
/// file system already compares that way, so the joined path is returned as it is. A folder the boundary, when
/// given, guards is looked into without following a link: one reached through a link gives the exact name.
std::string ResolveInFolder(const std::string& aFolder, const std::string& aName,
                            const TInstallationBoundary* aBoundary = nullptr);

/// Full path of the running executable.
std::string OwnExecutablePath();

}  // namespace Ledgerwick
