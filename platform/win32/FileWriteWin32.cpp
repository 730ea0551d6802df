#include <windows.h>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"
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

}  // namespace

void WriteFileReplacing(const std::string& aPath, std::string_view aBytes)
{
    if (aPath.empty())
        throw EArgumentError("Cannot create file: the path is empty");
    CheckPathChars(aPath);
    const std::string folder = ExtractFileDir(aPath);
    if (!folder.empty() && !DirectoryExists(folder))
        Refuse(aPath, ERROR_PATH_NOT_FOUND);
    // Moving a file over a folder would put it where the system keeps something else.
    if (DirectoryExists(aPath))
        throw EFCreateError("Cannot create file " + QuotedPath(aPath) + ": not a regular file (a folder)");

    const std::wstring target = LongPath(aPath);
    const bool replacing = FileExists(aPath);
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
        temporary = LongPath(TemporaryNameFor(aPath));
        raw = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (raw == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (raw == INVALID_HANDLE_VALUE)
        Refuse(aPath, ::GetLastError());
    THandle file(raw);

    auto fail = [&](DWORD aError) {
        file.Close();
        ::DeleteFileW(temporary.c_str());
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

}  // namespace Ledgerwick
