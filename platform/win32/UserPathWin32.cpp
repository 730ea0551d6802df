#include "platform/UserPath.h"

#include <windows.h>

#include "platform/Exceptions.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

// A backslash that ends a root ("C:\", "\\?\C:\") stays, since without it the path would name the current
// folder of that drive.
bool EndsInRemovableSeparator(const std::wstring& aPath)
{
    const std::size_t size = aPath.size();
    if (size < 2 || aPath[size - 1] != L'\\')
        return false;
    const wchar_t before = aPath[size - 2];
    return before != L':' && before != L'\\' && before != L'?';
}

}  // namespace

std::string AbsolutePath(const std::string& aPath)
{
    // GetFullPathNameW, unlike the C++ library of MinGW, knows UNC share names and the extended-length prefix,
    // and takes slashes for backslashes; a path with the prefix comes back as it was given.
    const std::wstring wide = Utf8ToWide(aPath);
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full(needed, L'\0');
    const DWORD length = needed == 0 ? 0 : ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        throw EInOutError("Cannot make the path \"" + aPath + "\" absolute: " + SystemErrorText(::GetLastError()));
    full.resize(length);
    while (EndsInRemovableSeparator(full))
        full.pop_back();
    return WideToUtf8(full);
}

}  // namespace Ledgerwick
