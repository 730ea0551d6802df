#include "platform/StartingConsole.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

bool WriteTo(HANDLE aHandle, const std::string& aText)
{
    DWORD mode = 0;
    if (::GetConsoleMode(aHandle, &mode) != 0) {
        const std::wstring wide = Utf8ToWide(aText);
        DWORD written = 0;
        return ::WriteConsoleW(aHandle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0 &&
               written == wide.size();
    }
    // A pipe or a file takes the bytes as they are.
    DWORD written = 0;
    return ::WriteFile(aHandle, aText.data(), static_cast<DWORD>(aText.size()), &written, nullptr) != 0 &&
           written == aText.size();
}

}  // namespace

bool WriteToStartingConsole(const std::string& aText, bool aError)
{
    const HANDLE standard = ::GetStdHandle(aError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (standard != nullptr && standard != INVALID_HANDLE_VALUE)
        return WriteTo(standard, aText);
    if (::AttachConsole(ATTACH_PARENT_PROCESS) == 0)
        return false;
    const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) {
        ::FreeConsole();
        return false;
    }
    const bool written = WriteTo(console, aText);
    ::CloseHandle(console);
    ::FreeConsole();
    return written;
}

}  // namespace Ledgerwick
