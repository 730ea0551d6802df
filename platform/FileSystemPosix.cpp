/*
 * Provides file access over POSIX calls: existence checks, folder listing, positioned reads,
 * whole-file replacement and name lookup that ignores ASCII case. System failures arrive as errno
 * values and are mostly thrown as exceptions quoting the path the caller gave. A write goes to a
 * temporary file in the target's folder, is flushed and closed, and then takes the target's name
 * by rename, so a failure before that leaves the old content in place. TReadOnlyFile holds one
 * descriptor from construction to destruction.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/Exceptions.h"
#include "platform/Path.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

std::string SystemReason(int aError)
{
    return std::strerror(aError);
}

std::string Quoted(const std::string& aPath)
{
    return "\"" + aPath + "\"";
}

std::string NotRegularReason(mode_t aMode)
{
    if (S_ISDIR(aMode))
        return "not a regular file (a folder)";
    if (S_ISFIFO(aMode))
        return "not a regular file (a FIFO)";
    if (S_ISCHR(aMode) || S_ISBLK(aMode))
        return "not a regular file (a device)";
    if (S_ISSOCK(aMode))
        return "not a regular file (a socket)";
    return "not a regular file";
}

// Owns one descriptor and closes it on destruction; a negative number from a failed open is left
// alone.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int aFd) : FFd(aFd) {}
    ~TFileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return FFd; }
    // Gives up ownership, so the destructor does not close the number again when it may already
    // belong to another file.
    int Release()
    {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};

// A short name of its own in the target's folder: a name made by lengthening the target's could pass the
// system's limit on one name even when the target's name does not.
std::string TemporaryNameFor(const std::string& aPath)
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string name = ".~";
    for (int i = 0; i < 12; ++i)
        name += digits[generator() % 16];
    name += ".tmp";
    // Keeps the text up to the last slash: "data/a.json" gives "data/" plus the 18-character name.
    // Without a slash, npos + 1 wraps to 0 and the folder part is empty.
    return aPath.substr(0, aPath.find_last_of('/') + 1) + name;
}

}  // namespace

// Anything but a folder counts, a FIFO or device included; a link whose target is gone gives false
// because stat follows it.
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
        throw EInOutError("Cannot list folder " + Quoted(aPath) + ": " + SystemReason(errno));
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // d_type describes the entry itself, so a link has to be followed, and some file systems
        // report no type at all.
        bool isDirectory = entry->d_type == DT_DIR;
        // Joined without the check of Windows path characters: the entry is listed whatever its name, and the
        // caller decides what to make of a name Windows could not hold.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
            isDirectory = DirectoryExists(aPath.empty() || aPath.back() == '/' ? aPath + name : aPath + '/' + name);
        entries.push_back({name, isDirectory});
    }
    ::closedir(dir);
    return entries;
}

TReadOnlyFile::TReadOnlyFile(const std::string& aPath) : FPath(aPath)
{
    if (aPath.empty())
        throw EInOutError("Cannot open file \"\": the path is empty");
    CheckPathChars(aPath);
    auto refuse = [&](int aError) {
        throw EInOutError("Cannot open file " + Quoted(aPath) + ": " + SystemReason(aError));
    };
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device can act on it.
    struct stat info {};
    if (::stat(aPath.c_str(), &info) != 0)
        refuse(errno);
    if (!S_ISREG(info.st_mode))
        throw EInOutError("Cannot open file " + Quoted(aPath) + ": " + NotRegularReason(info.st_mode));
    // O_NONBLOCK keeps the open from waiting if a FIFO took the name after the check, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(aPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        refuse(errno);
    // What was opened counts, in case the name was given to something else in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // The destructor does not run when a constructor throws, which is why the descriptor is
        // closed by hand first.
        throw EInOutError("Cannot open file " + Quoted(aPath) + ": " + NotRegularReason(info.st_mode));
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
    // pread may deliver less than asked, so it is repeated until the request is met or the file
    // ends. If 100 bytes are wanted and 60 remain, the string is cut to 60.
    while (done < aLength) {
        const ssize_t n =
            ::pread(static_cast<int>(FHandle), bytes.data() + done, aLength - done, static_cast<off_t>(aOffset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError("Cannot read file " + Quoted(FPath) + ": " + SystemReason(errno));
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::string ReadFileBytes(const std::string& aPath)
{
    const TReadOnlyFile file(aPath);
    return file.ReadUpTo(0, file.Size());
}

void WriteFileReplacing(const std::string& aPath, std::string_view aBytes)
{
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    const std::string folder = ExtractFileDir(aPath);
    if (!folder.empty() && !DirectoryExists(folder))
        throw EInOutError("Cannot create file " + Quoted(aPath) + ": " + SystemReason(ENOENT));

    // The rename below would replace even a file that may not be written, so refuse it the way an
    // in-place write would.
    if (FileExists(aPath) && ::access(aPath.c_str(), W_OK) != 0)
        throw EFCreateError("Cannot create file " + Quoted(aPath) + ": " + SystemReason(errno));

    const std::string temporary = TemporaryNameFor(aPath);
    // O_EXCL makes the open fail if the name is taken, so the temporary file overwrites nothing.
    TFileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // A path too long or a folder that is not there is an input/output error; any other refusal means the
    // file cannot be created.
    auto refuse = [&](int aError) {
        const std::string message = "Cannot create file " + Quoted(aPath) + ": " + SystemReason(aError);
        if (aError == ENAMETOOLONG || aError == ENOENT || aError == ENOTDIR)
            throw EInOutError(message);
        throw EFCreateError(message);
    };
    if (fd.Get() < 0)
        refuse(errno);

    // Takes the error by value, since close and unlink can change errno, and removes the temporary
    // file before throwing.
    auto fail = [&](int aError) {
        ::close(fd.Release());
        ::unlink(temporary.c_str());
        throw EWriteError("Error writing file " + Quoted(aPath) + ": " + SystemReason(aError));
    };
    size_t written = 0;
    while (written < aBytes.size()) {
        const ssize_t n = ::write(fd.Get(), aBytes.data() + written, aBytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach storage before the rename; otherwise a crash could leave the target's
    // name on incomplete content.
    if (::fsync(fd.Get()) != 0)
        fail(errno);
    // close can still report a delayed write error, so its result counts as part of the write.
    if (::close(fd.Release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw EWriteError("Error writing file " + Quoted(aPath) + ": " + SystemReason(error));
    }
    // Both names are in one folder, so rename swaps the file in as one step: a reader opening the
    // target sees the old content or the new.
    if (::rename(temporary.c_str(), aPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        refuse(error);
    }
}

std::string ResolveInFolder(const std::string& aFolder, const std::string& aName)
{
    const std::string exact = PathJoin(aFolder, aName);
    struct stat info {};
    // lstat does not follow links, so a link with a missing target still counts as an exact match.
    // Empty and rooted names are not searched for.
    if (::lstat(exact.c_str(), &info) == 0 || aName.empty() || IsRootedName(aName))
        return exact;
    DIR* dir = ::opendir(aFolder.empty() ? "." : aFolder.c_str());
    if (dir == nullptr)
        return exact;
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        // The first match in enumeration order wins: with "Readme.txt" in the folder, "README.TXT"
        // resolves to it when no exact entry exists.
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
