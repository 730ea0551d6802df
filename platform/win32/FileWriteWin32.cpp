#include "platform/FileWrite.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"
#include "platform/win32/FinalPathWin32.h"
#include "platform/win32/HandleWin32.h"
#include "platform/win32/WalkBelowWin32.h"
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
// must lie inside before it is moved into place. With aLinkAtName a link at the target's name is replaced by the
// file, its target never opened.
void ReplaceAt(const std::string& aPath, const std::string& aTarget, std::string_view aBytes,
               const TInstallationBoundary* aBoundary, bool aLinkAtName = false)
{
    const std::string folder = ExtractFileDir(aTarget);
    if (!folder.empty() && !DirectoryExists(folder))
        Refuse(aPath, ERROR_PATH_NOT_FOUND);
    // Moving a file over a folder would put it where the system keeps something else.
    if (!aLinkAtName && DirectoryExists(aTarget))
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": not a regular file (a folder)");

    const std::wstring target = LongPath(aTarget);
    const bool replacing = !aLinkAtName && FileExists(aTarget);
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
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + std::string(LinkReason));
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
    // A link at the name is replaced as a name: MoveFileExW renames over the link itself.
    const DWORD moveFlags = MOVEFILE_WRITE_THROUGH | (aLinkAtName ? MOVEFILE_REPLACE_EXISTING : 0);
    const BOOL moved = replacing ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                 : ::MoveFileExW(temporary.c_str(), target.c_str(), moveFlags);
    if (!moved) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        Refuse(aPath, error);
    }
}

std::function<void()>& FolderCheckSeam()
{
    static std::function<void()> seam;
    return seam;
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
    if (!aBoundary.Guards(aPath)) {
        WriteFileReplacing(aPath, aBytes);
        return;
    }
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    const std::vector<std::string> steps = aBoundary.StepsBelow(aPath);
    if (steps.empty())
        Refuse(aPath, ERROR_DIRECTORY);
    // Each folder from the root on is held without delete sharing until the file is in place, so that none of
    // them can be renamed or replaced meanwhile: the folder written into stays the library folder.
    const TWalkBelow walk(aBoundary, steps, steps.size() - 1);
    if (walk.End() == TWalkEnd::weLink) {
        std::string link = aBoundary.GivenRoot();
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
            link = PathJoin(link, steps[i]);
            if (TWalkBelow(aBoundary, steps, i + 1).End() == TWalkEnd::weLink)
                break;
        }
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": " + std::string(LinkReason) + ": " +
                            QuotedPath(link));
    }
    if (walk.End() != TWalkEnd::weReached)
        Refuse(aPath, walk.Error());
    const std::string target = PathJoin(walk.Folder(), steps.back());
    TWalkEnd end = TWalkEnd::weReached;
    DWORD error = 0;
    walk.OpenName(steps.back(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, end, error);
    ReplaceAt(aPath, target, aBytes, &aBoundary, end == TWalkEnd::weLink);
    if (FolderCheckSeam())
        FolderCheckSeam()();
}

void SetFolderCheckSeamForTesting(std::function<void()> aSeam)
{
    FolderCheckSeam() = std::move(aSeam);
}

}  // namespace Ledgerwick
