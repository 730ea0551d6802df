/*
 * Provides file and folder access over the wide-character Windows API. Paths stay UTF-8 text until
 * LongPath turns them into wide ones for a call, and names that Windows returns come back through
 * WideToUtf8. TargetAttributes is the shared base of the existence checks, which listing, reading
 * and writing rely on in turn. A write first probes an existing target for write access, fills and
 * flushes a temporary file beside it, closes that file and only then moves it onto the target.
 */
#include "platform/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <random>

#include "platform/Exceptions.h"
#include "platform/Path.h"
#include "platform/WideText.h"

namespace Ledgerwick {

namespace {

std::string Quoted(const std::string& aPath)
{
    return "\"" + aPath + "\"";
}

// Owns a file handle, with INVALID_HANDLE_VALUE, which CreateFileW returns on failure, standing
// for none.
class THandle {
public:
    explicit THandle(HANDLE aHandle) : FHandle(aHandle) {}
    ~THandle() { Close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return FHandle; }
    // May be called again: the handle is forgotten after the first attempt, and closing nothing
    // reports success. WriteFileReplacing closes early through this to see a failure the
    // destructor would drop.
    bool Close()
    {
        const bool closed = !Valid() || ::CloseHandle(FHandle) != 0;
        FHandle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE FHandle;
};

// The attributes of what a path names, links followed; nothing when it names nothing reachable.
bool TargetAttributes(const std::string& aPath, DWORD& aAttributes)
{
    if (aPath.empty())
        return false;
    const std::wstring path = LongPath(aPath);
    aAttributes = ::GetFileAttributesW(path.c_str());
    if (aAttributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // GetFileAttributesW describes a link itself, not what it leads to, so a reparse point is
    // opened below to reach its target.
    if ((aAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return true;
    // Access 0 is enough to query attributes, and FILE_FLAG_BACKUP_SEMANTICS is required to open a
    // folder.
    THandle target(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!target.Valid() || !::GetFileInformationByHandle(target.Get(), &info))
        return false;
    aAttributes = info.dwFileAttributes;
    return true;
}

// A folder that is not there or a path too long is an input/output error; any other refusal means the file
// cannot be created.
[[noreturn]] void RefuseCreate(const std::string& aPath, DWORD aError)
{
    const std::string message = "Cannot create file " + Quoted(aPath) + ": " + SystemErrorText(aError);
    if (aError == ERROR_FILE_NOT_FOUND || aError == ERROR_PATH_NOT_FOUND || aError == ERROR_FILENAME_EXCED_RANGE ||
        aError == ERROR_DIRECTORY || aError == ERROR_INVALID_NAME)
        throw EInOutError(message);
    throw EFCreateError(message);
}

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
    return PathJoin(ExtractFileDir(aPath), name);
}

}  // namespace

bool FileExists(const std::string& aPath)
{
    DWORD attributes = 0;
    return TargetAttributes(aPath, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& aPath)
{
    DWORD attributes = 0;
    return TargetAttributes(aPath, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<TDirEntry> ListDirectory(const std::string& aPath)
{
    std::vector<TDirEntry> entries;
    std::wstring pattern = LongPath(aPath);
    // The search pattern needs one separator before the star: a path ending in "data" becomes
    // "data\*", and one ending in a backslash gets no second.
    if (!pattern.empty() && pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data{};
    HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // An empty drive root has no "." entry, so finding nothing there is reported as
        // ERROR_FILE_NOT_FOUND and means an empty list.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED)
            return entries;
        throw EInOutError("Cannot list folder " + Quoted(aPath) + ": " + SystemErrorText(error));
    }
    do {
        const std::string name = WideToUtf8(data.cFileName);
        if (name == "." || name == "..")
            continue;
        bool isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The flags of a link describe the link, so its target is asked for instead.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            isDirectory = DirectoryExists(PathJoin(aPath, name));
        entries.push_back({name, isDirectory});
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return entries;
}

std::string ReadFileBytes(const std::string& aPath)
{
    if (aPath.empty())
        throw EInOutError("Cannot open file \"\": the path is empty");
    CheckPathChars(aPath);
    if (DirectoryExists(aPath))
        throw EInOutError("Cannot open file " + Quoted(aPath) + ": it is a folder");
    THandle file(::CreateFileW(LongPath(aPath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.Valid())
        throw EInOutError("Cannot open file " + Quoted(aPath) + ": " + SystemErrorText(::GetLastError()));
    std::string content;
    LARGE_INTEGER size{};
    // The size is a hint that saves reallocation; the loop below reads until ReadFile delivers
    // zero bytes, whatever size was reported.
    if (::GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0 &&
        static_cast<unsigned long long>(size.QuadPart) < content.max_size())
        content.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            throw EInOutError("Cannot read file " + Quoted(aPath) + ": " + SystemErrorText(::GetLastError()));
        if (read == 0)
            break;
        content.append(buffer, read);
    }
    return content;
}

void WriteFileReplacing(const std::string& aPath, std::string_view aBytes)
{
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    const std::string folder = ExtractFileDir(aPath);
    if (!folder.empty() && !DirectoryExists(folder))
        RefuseCreate(aPath, ERROR_PATH_NOT_FOUND);

    const std::wstring target = LongPath(aPath);
    const bool replacing = FileExists(aPath);
    // ReplaceFileW would replace even a file that may not be written or is locked, so refuse it the way an
    // in-place write would.
    if (replacing) {
        // OPEN_EXISTING leaves the content untouched. The handle has to close at the end of this
        // block, because it does not share deletion and would block ReplaceFileW.
        THandle existing(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!existing.Valid())
            RefuseCreate(aPath, ::GetLastError());
    }

    const std::wstring temporary = LongPath(TemporaryNameFor(aPath));
    // CREATE_NEW fails if the name is taken, and share mode 0 keeps others from opening the file
    // until it is closed.
    THandle file(
        ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid())
        RefuseCreate(aPath, ::GetLastError());

    // Closes before deleting, as the handle's share mode would block DeleteFileW; the error code
    // arrives by value, so neither call can alter it.
    auto fail = [&](DWORD aError) {
        file.Close();
        ::DeleteFileW(temporary.c_str());
        throw EWriteError("Error writing file " + Quoted(aPath) + ": " + SystemErrorText(aError));
    };
    std::size_t written = 0;
    while (written < aBytes.size()) {
        // WriteFile takes a 32-bit count, so the bytes go out in pieces of at most 1,048,576:
        // 2,500,000 bytes make two full pieces and one of 402,848.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(aBytes.size() - written, 1u << 20));
        DWORD done = 0;
        if (!::WriteFile(file.Get(), aBytes.data() + written, chunk, &done, nullptr))
            fail(::GetLastError());
        written += done;
    }
    if (!::FlushFileBuffers(file.Get()))
        fail(::GetLastError());
    if (!file.Close())
        fail(::GetLastError());

    // ReplaceFileW keeps the replaced file's attributes, security and creation time, as a write in place would.
    const BOOL moved = replacing ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                 : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    // MoveFileExW is called without MOVEFILE_REPLACE_EXISTING, so if another file took the
    // target's name since the check, the move fails and that file stays.
    if (!moved) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        RefuseCreate(aPath, error);
    }
}

std::string ResolveInFolder(const std::string& aFolder, const std::string& aName)
{
    return PathJoin(aFolder, aName);
}

std::string OwnExecutablePath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A result equal to the buffer size means the path was cut, so the buffer doubles from 260
        // to 520, 1040 and so on until the result is shorter.
        if (length < buffer.size()) {
            buffer.resize(length);
            return WideToUtf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace Ledgerwick
