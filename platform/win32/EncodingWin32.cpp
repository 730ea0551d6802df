#include "platform/Encoding.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

// The manifest makes UTF-8 the process's own ANSI code page (CP_ACP), which would turn the fallback for text
// that is not UTF-8 into UTF-8 again; the ANSI code page of the system's locale is the one such text was
// written in.
UINT SystemAnsiCodePage()
{
    DWORD codePage = 0;
    const int read = ::GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                      reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t));
    return read > 0 && codePage != 0 ? codePage : CP_ACP;
}

}  // namespace

std::string AnsiToUtf8(std::string_view aBytes)
{
    if (aBytes.empty())
        return {};
    static const UINT codePage = SystemAnsiCodePage();
    const int size = static_cast<int>(aBytes.size());
    const int length = ::MultiByteToWideChar(codePage, 0, aBytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, aBytes.data(), size, wide.data(), length);
    return WideToUtf8(wide);
}

}  // namespace Ledgerwick
