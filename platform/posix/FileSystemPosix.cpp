#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "platform/posix/FileKindPosix.h"
#include "platform/posix/SystemErrorPosix.h"

namespace Ledgerwick {

namespace {

// The path of what a descriptor has open, as the system resolved it.
std::string OpenedPath(int aFd)
{
    const std::string self = "/proc/self/fd/" + std::to_string(aFd);
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(self.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
        return {};
    target.resize(static_cast<std::size_t>(n));
    return target;
}

}  // namespace

bool FileExists(const std::string& aPath)
{
    struct stat info {};
    return !aPath.empty() && ::stat(aPath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& aPath)
{
    struct stat info {};
    return !aPath.empty() && ::stat(aPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<TDirEntry> ListDirectory(const std::string& aPath)
{
    std::vector<TDirEntry> entries;
    DIR* dir = ::opendir(aPath.c_str());
    if (dir == nullptr) {
        if (errno == EACCES || errno == EPERM)
            return entries;
        throw EInOutError("Cannot list folder " + QuotedPath(aPath) + ": " + SystemReason(errno));
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isDirectory = entry->d_type == DT_DIR;
        bool isLink = entry->d_type == DT_LNK;
        // Joined without the check of Windows path characters: the entry is listed whatever its name, and the
        // caller decides what to make of a name Windows could not hold.
        const std::string path = aPath.empty() || aPath.back() == '/' ? aPath + name : aPath + '/' + name;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isLink = ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
        }
        if (entry->d_type == DT_UNKNOWN || isLink)
            isDirectory = DirectoryExists(path);
        entries.push_back({name, isDirectory, isLink});
    }
    ::closedir(dir);
    return entries;
}

TReadOnlyFile::TReadOnlyFile(const std::string& aPath, const TInstallationBoundary* aBoundary) : FPath(aPath)
{
    if (aPath.empty())
        throw EInOutError("Cannot open file \"\": the path is empty");
    CheckPathChars(aPath);
    auto refuse = [&](int aError) {
        throw EInOutError("Cannot open file " + QuotedPath(aPath) + ": " + SystemReason(aError));
    };
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device can act on it.
    struct stat info {};
    if (::stat(aPath.c_str(), &info) != 0)
        refuse(errno);
    if (!S_ISREG(info.st_mode))
        throw EInOutError("Cannot open file " + QuotedPath(aPath) + ": " + NotRegularReason(info.st_mode));
    const int fd = ::open(aPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        refuse(errno);
    // What was opened counts, in case the name was given to something else in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw EInOutError("Cannot open file " + QuotedPath(aPath) + ": " + NotRegularReason(info.st_mode));
    }
    if (aBoundary != nullptr && !aBoundary->KeepsOpened(aPath, [fd] { return OpenedPath(fd); })) {
        ::close(fd);
        throw EInOutError("Cannot open file " + QuotedPath(aPath) + ": " + std::string(OutsideLinkReason));
    }
    FHandle = fd;
    FSize = static_cast<std::uint64_t>(info.st_size);
}

TReadOnlyFile::~TReadOnlyFile()
{
    ::close(static_cast<int>(FHandle));
}

std::string TReadOnlyFile::Fetch(std::uint64_t aOffset, std::size_t aLength) const
{
    std::string bytes(aLength, '\0');
    std::size_t done = 0;
    while (done < aLength) {
        const ssize_t n =
            ::pread(static_cast<int>(FHandle), bytes.data() + done, aLength - done, static_cast<off_t>(aOffset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError("Cannot read file " + QuotedPath(FPath) + ": " + SystemReason(errno));
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::string ResolveInFolder(const std::string& aFolder, const std::string& aName)
{
    const std::string exact = PathJoin(aFolder, aName);
    struct stat info {};
    if (::lstat(exact.c_str(), &info) == 0 || aName.empty() || IsRootedName(aName))
        return exact;
    DIR* dir = ::opendir(aFolder.empty() ? "." : aFolder.c_str());
    if (dir == nullptr)
        return exact;
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        if (SameTextAscii(entry->d_name, aName)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found.empty() ? exact : PathJoin(aFolder, found);
}

std::string OwnExecutablePath()
{
    std::array<char, 4096> buffer{};
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    return std::string(buffer.data(), static_cast<size_t>(n));
}

}  // namespace Ledgerwick
