#include "platform/FileWrite.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"
#include "platform/UserPath.h"
#include "platform/win32/FinalPathWin32.h"
#include "platform/win32/HandleWin32.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

constexpr int NameAttempts = 16;

// A folder that is not there or a path too long is an input/output error; any other refusal means the file
// cannot be created.
[[noreturn]] void Refuse(const std::string& aPath, DWORD aError)
{
    const std::string message = "Cannot create file " + QuotedPath(aPath) + ": " + SystemErrorText(aError);
    if (aError == ERROR_FILE_NOT_FOUND || aError == ERROR_PATH_NOT_FOUND || aError == ERROR_FILENAME_EXCED_RANGE ||
        aError == ERROR_DIRECTORY || aError == ERROR_INVALID_NAME)
        throw EInOutError(message);
    throw EFCreateError(message);
}

std::string TemporaryNameFor(const std::string& aPath)
{
    return PathJoin(ExtractFileDir(aPath), TemporaryFileName());
}

// Replaces the file at aTarget; aPath names it in messages. With a boundary, the temporary file's own final path
// must lie inside before it is moved into place.
void ReplaceAt(const std::string& aPath, const std::string& aTarget, std::string_view aBytes,
               const TInstallationBoundary* aBoundary)
{
    const std::string folder = ExtractFileDir(aTarget);
    if (!folder.empty() && !DirectoryExists(folder))
        Refuse(aPath, ERROR_PATH_NOT_FOUND);
    // Moving a file over a folder would put it where the system keeps something else.
    if (DirectoryExists(aTarget))
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": not a regular file (a folder)");

    const std::wstring target = LongPath(aTarget);
    const bool replacing = FileExists(aTarget);
    // ReplaceFileW would replace even a file that may not be written or is locked, so refuse it the way an
    // in-place write would.
    if (replacing) {
        THandle existing(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!existing.Valid())
            Refuse(aPath, ::GetLastError());
    }

    std::wstring temporary;
    HANDLE raw = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < NameAttempts && raw == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = LongPath(TemporaryNameFor(aTarget));
        // DELETE lets a failed write remove the file through this handle rather than by a name that may lead
        // elsewhere by then.
        raw = ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
        if (raw == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (raw == INVALID_HANDLE_VALUE)
        Refuse(aPath, ::GetLastError());
    THandle file(raw);
    auto discard = [&] {
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof(disposition));
        file.Close();
    };
    // Checked before the first byte is written; opened without delete sharing, the file cannot be moved afterwards.
    if (aBoundary != nullptr && !aBoundary->HoldsResolved(FinalPathOf(file.Get()))) {
        discard();
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + std::string(OutsideLinkReason));
    }

    auto fail = [&](DWORD aError) {
        discard();
        throw EWriteError("Error writing file " + QuotedPath(aPath) + ": " + SystemErrorText(aError));
    };
    std::size_t written = 0;
    while (written < aBytes.size()) {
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
    if (!moved) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        Refuse(aPath, error);
    }
}

[[noreturn]] void Outside(const std::string& aPath, const std::string& aLink)
{
    throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + std::string(OutsideLinkReason) + ": " +
                        QuotedPath(aLink));
}

// Opens aFolder, reparse points followed, and holds it in aHeld without delete sharing until the file is in place,
// so that it cannot be renamed or swapped for a link meanwhile; it must resolve inside, else aShown names the link
// that leads out. Returns the folder's final path.
std::string HoldFolder(const TInstallationBoundary& aBoundary, const std::string& aPath, const std::string& aFolder,
                       const std::string& aShown, std::vector<std::unique_ptr<THandle>>& aHeld)
{
    auto handle = std::make_unique<THandle>(::CreateFileW(LongPath(aFolder).c_str(), FILE_READ_ATTRIBUTES,
                                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle->Valid())
        Refuse(aPath, ::GetLastError());
    std::string resolved = FinalPathOf(handle->Get());
    if (!aBoundary.HoldsResolved(resolved))
        Outside(aPath, aShown);
    aHeld.push_back(std::move(handle));
    return resolved;
}

}  // namespace

void WriteFileReplacing(const std::string& aPath, std::string_view aBytes)
{
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    ReplaceAt(aPath, aPath, aBytes, nullptr);
}

// The registry file of this system is the registry itself; the file form, in tests, is written as any other.
void WriteFileReplacingLink(const std::string& aPath, std::string_view aBytes)
{
    WriteFileReplacing(aPath, aBytes);
}

void WriteFileInside(const TInstallationBoundary& aBoundary, const std::string& aPath, std::string_view aBytes)
{
    if (!aBoundary.Active() || !aBoundary.Covers(aPath)) {
        WriteFileReplacing(aPath, aBytes);
        return;
    }
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    const std::string absolute = AbsolutePath(aPath);
    std::string relative = absolute.substr(aBoundary.GivenRoot().size());
    std::replace(relative.begin(), relative.end(), '/', '\\');

    // Each folder from the root on is held, so that no folder on the way can change.
    std::vector<std::unique_ptr<THandle>> held;
    std::string folder = aBoundary.ResolvedRoot();
    std::string shown = aBoundary.GivenRoot();
    std::size_t start = 0;
    for (;;) {
        while (start < relative.size() && relative[start] == '\\')
            ++start;
        const std::size_t end = relative.find('\\', start);
        if (end == std::string::npos)
            break;
        const std::string step = relative.substr(start, end - start);
        start = end + 1;
        shown = PathJoin(shown, step);
        folder = HoldFolder(aBoundary, aPath, PathJoin(folder, step), shown, held);
    }
    const std::string name = relative.substr(start);
    std::string target = PathJoin(folder, name);
    // A link at the file's own name is followed while it leads inside. It is told by where it resolves to rather
    // than by its attributes: Wine shows a Unix link as the file it leads to.
    const std::string resolved = ResolvedPath(target);
    if (!resolved.empty() && !aBoundary.HoldsResolved(resolved))
        Outside(aPath, PathJoin(shown, name));
    // The folder the link leads to is held as well, and the file is written in it as it resolves now.
    if (!resolved.empty())
        target = PathJoin(HoldFolder(aBoundary, aPath, ExtractFileDir(resolved), PathJoin(shown, name), held),
                          ExtractFileName(resolved));
    ReplaceAt(aPath, target, aBytes, &aBoundary);
}

}  // namespace Ledgerwick
