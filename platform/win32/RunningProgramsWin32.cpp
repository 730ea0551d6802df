#include "platform/RunningPrograms.h"

#include <windows.h>

#include <tlhelp32.h>

#include "platform/Exceptions.h"
#include "platform/Text.h"
#include "platform/win32/HandleWin32.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

std::vector<TRunningProgram> RunningProgramsNamed(const std::vector<std::string>& aNames)
{
    const THandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.Valid())
        throw Exception("Cannot list the running programs: " + SystemErrorText(::GetLastError()));
    std::vector<TRunningProgram> running;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    const DWORD self = ::GetCurrentProcessId();
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
        if (entry.th32ProcessID == self)
            continue;
        const std::string name = WideToUtf8(entry.szExeFile);
        for (const std::string& wanted : aNames)
            if (SameTextAscii(name, wanted))
                running.push_back({name, entry.th32ProcessID});
    }
    return running;
}

}  // namespace Ledgerwick
