#include "platform/Uninstaller.h"

#include <windows.h>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

unsigned long RunAndWait(const std::wstring& aProgram, std::wstring aCommandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(aProgram.c_str(), aCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process) == 0)
        throw Exception("Cannot start " + WideToUtf8(aProgram) + ": " + SystemErrorText(::GetLastError()));
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    return code;
}

// A running executable cannot be deleted, but it can be renamed within its volume; outside the folder it no
// longer keeps the folder from being removed. Where no such rename works it stays until the restart.
void MoveAwayUntilRestart(const std::wstring& aFile)
{
    wchar_t temporary[MAX_PATH + 1] = {};
    wchar_t target[MAX_PATH + 1] = {};
    if (::GetTempPathW(MAX_PATH + 1, temporary) != 0 && ::GetTempFileNameW(temporary, L"lwk", 0, target) != 0 &&
        ::MoveFileExW(aFile.c_str(), target, MOVEFILE_REPLACE_EXISTING) != 0) {
        ::MoveFileExW(target, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        return;
    }
    if (target[0] != L'\0')
        ::DeleteFileW(target);
    ::MoveFileExW(aFile.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace

unsigned long UninstallOwnFolder()
{
    const std::string self = OwnExecutablePath();
    const std::string folder = ExtractFileDir(self);
    const std::wstring uninstaller = Utf8ToWide(PathJoin(folder, "uninstall.exe"));
    // NSIS takes everything after "_?=" as the folder, blanks included, and it must come last, unquoted.
    const unsigned long code = RunAndWait(uninstaller, L"\"" + uninstaller + L"\" /S _?=" + Utf8ToWide(folder));
    // The uninstaller leaves the installation in place when it fails or is refused: then so does this.
    if (code != 0)
        return code;
    ::DeleteFileW(uninstaller.c_str());
    MoveAwayUntilRestart(Utf8ToWide(self));
    ::RemoveDirectoryW(Utf8ToWide(folder).c_str());
    return code;
}

}  // namespace Ledgerwick
