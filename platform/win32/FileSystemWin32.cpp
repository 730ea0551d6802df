#include "platform/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/Path.h"
#include "platform/win32/FinalPathWin32.h"
#include "platform/win32/HandleWin32.h"
#include "platform/win32/WalkBelowWin32.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

// The attributes of what a path names, links followed; nothing when it names nothing reachable.
bool TargetAttributes(const std::string& aPath, DWORD& aAttributes)
{
    if (aPath.empty())
        return false;
    const std::wstring path = LongPath(aPath);
    aAttributes = ::GetFileAttributesW(path.c_str());
    if (aAttributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // For a link these attributes describe the link itself, so only other files can be answered
    // without opening the target.
    if ((aAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return true;
    // No access rights are needed to query attributes, and backup semantics lets a folder be
    // opened too.
    THandle target(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!target.Valid() || !::GetFileInformationByHandle(target.Get(), &info))
        return false;
    aAttributes = info.dwFileAttributes;
    return true;
}

}  // namespace

bool FileExists(const std::string& aPath)
{
    DWORD attributes = 0;
    return TargetAttributes(aPath, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::uint64_t FileSizeOf(const std::string& aPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (aPath.empty() || !::GetFileAttributesExW(LongPath(aPath).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return 0;
    return std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

bool DirectoryExists(const std::string& aPath)
{
    DWORD attributes = 0;
    return TargetAttributes(aPath, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<TDirEntry> ListDirectory(const std::string& aPath, const TInstallationBoundary* aBoundary)
{
    std::vector<TDirEntry> entries;
    const bool guarded = aBoundary != nullptr && aBoundary->Guards(aPath);
    // Held while the folder is listed, so that its path leads through the folders the walk opened.
    std::optional<TWalkBelow> walk;
    std::string folder = aPath;
    if (guarded) {
        const std::vector<std::string> steps = aBoundary->StepsBelow(aPath);
        walk.emplace(*aBoundary, steps, steps.size());
        if (walk->End() == TWalkEnd::weLink)
            throw EInOutError("Cannot list folder " + QuotedPath(aPath) + ": " + std::string(LinkReason));
        if (walk->End() != TWalkEnd::weReached)
            throw EInOutError("Cannot list folder " + QuotedPath(aPath) + ": " + SystemErrorText(walk->Error()));
        folder = walk->Folder();
    }
    std::wstring pattern = LongPath(folder);
    if (!pattern.empty() && pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data{};
    HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED)
            return entries;
        throw EInOutError("Cannot list folder " + QuotedPath(aPath) + ": " + SystemErrorText(error));
    }
    do {
        const std::string name = WideToUtf8(data.cFileName);
        if (name == "." || name == "..")
            continue;
        bool isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        bool isLink = false;
        if (guarded) {
            // A reparse point, or under Wine a Unix link, which shows as what it leads to.
            isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
                     aBoundary->KindOf(PathJoin(aPath, name)) == TBelowKind::bkLink;
            isDirectory = isDirectory && !isLink;
        } else if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            isDirectory = DirectoryExists(PathJoin(aPath, name));
        }
        entries.push_back({name, isDirectory, isLink});
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return entries;
}

namespace {

[[noreturn]] void RefuseOpen(const std::string& aPath, const std::string& aReason)
{
    throw EInOutError("Cannot open file " + QuotedPath(aPath) + ": " + aReason);
}

// A file reached from the root one folder at a time, no reparse point followed.
HANDLE OpenBelow(const std::string& aPath, const TInstallationBoundary& aBoundary)
{
    const std::vector<std::string> steps = aBoundary.StepsBelow(aPath);
    if (steps.empty())
        RefuseOpen(aPath, "not a regular file (a folder)");
    const TWalkBelow walk(aBoundary, steps, steps.size() - 1);
    TWalkEnd end = TWalkEnd::weReached;
    DWORD error = 0;
    THandle file =
        walk.OpenName(steps.back(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, end, error);
    if (end == TWalkEnd::weLink)
        RefuseOpen(aPath, std::string(LinkReason));
    if (end != TWalkEnd::weReached)
        RefuseOpen(aPath, SystemErrorText(error));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.Get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        RefuseOpen(aPath, "not a regular file (a folder)");
    if (IsForeignHardLink(file.Get(), walk.FolderHandle()))
        RefuseOpen(aPath, std::string(LinkReason));
    return file.Release();
}

HANDLE OpenFollowingLinks(const std::string& aPath)
{
    if (DirectoryExists(aPath))
        RefuseOpen(aPath, "not a regular file (a folder)");
    const HANDLE file =
        ::CreateFileW(LongPath(aPath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        RefuseOpen(aPath, SystemErrorText(::GetLastError()));
    return file;
}

}  // namespace

TReadOnlyFile::TReadOnlyFile(const std::string& aPath, const TInstallationBoundary* aBoundary) : FPath(aPath)
{
    if (aPath.empty())
        throw EInOutError("Cannot open file \"\": the path is empty");
    CheckPathChars(aPath);
    const HANDLE file =
        aBoundary != nullptr && aBoundary->Guards(aPath) ? OpenBelow(aPath, *aBoundary) : OpenFollowingLinks(aPath);
    // What was opened counts: a name such as CON or NUL opens a device, one below \\.\pipe a pipe.
    const DWORD type = ::GetFileType(file);
    LARGE_INTEGER size{};
    if (type != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size)) {
        ::CloseHandle(file);
        RefuseOpen(aPath, type == FILE_TYPE_PIPE ? "not a regular file (a pipe)" : "not a regular file (a device)");
    }
    FHandle = reinterpret_cast<std::intptr_t>(file);
    FSize = static_cast<std::uint64_t>(size.QuadPart);
}

bool TReadOnlyFile::SizeChanged() const
{
    LARGE_INTEGER size{};
    return !::GetFileSizeEx(reinterpret_cast<HANDLE>(FHandle), &size) ||
           static_cast<std::uint64_t>(size.QuadPart) != FSize;
}

TReadOnlyFile::~TReadOnlyFile()
{
    ::CloseHandle(reinterpret_cast<HANDLE>(FHandle));
}

// Returns fewer than aLength bytes when the file ends early, and an empty string for an offset at
// or past the end.
std::string TReadOnlyFile::Fetch(std::uint64_t aOffset, std::size_t aLength) const
{
    std::string bytes(aLength, '\0');
    std::size_t done = 0;
    while (done < aLength) {
        const std::uint64_t offset = aOffset + done;
        // The offset travels with each read, so no earlier read's position matters. It is split
        // into two halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        // Reads go in steps of at most 1 MiB, which also keeps the length within a DWORD; 2.5 MiB
        // takes at least three rounds.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(aLength - done, 1u << 20));
        DWORD read = 0;
        if (!::ReadFile(reinterpret_cast<HANDLE>(FHandle), bytes.data() + done, chunk, &read, &at)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            throw EInOutError("Cannot read file " + QuotedPath(FPath) + ": " + SystemErrorText(error));
        }
        if (read == 0)
            break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

std::string ResolveInFolder(const std::string& aFolder, const std::string& aName, const TInstallationBoundary*)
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
        // A truncated path returns the full buffer size, so only a smaller length is complete: 260
        // in a buffer of 260 doubles it to 520 for another try.
        if (length < buffer.size()) {
            buffer.resize(length);
            return WideToUtf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace Ledgerwick
