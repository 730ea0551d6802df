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

UINT AnsiCodePage()
{
    static const UINT codePage = SystemAnsiCodePage();
    return codePage;
}

}  // namespace

std::size_t AnsiPieceLength(std::string_view aBytes)
{
    static const CPINFO info = [] {
        CPINFO cp{};
        if (!::GetCPInfo(AnsiCodePage(), &cp))
            cp.MaxCharSize = 2;
        return cp;
    }();
    if (info.MaxCharSize <= 1)
        return aBytes.size();
    // In every code page of more than one byte a character that a system has as its ANSI code page (932, 936,
    // 949, 950 and UTF-8) a byte below 0x40 is a character of its own, never a lead or trail byte, so a piece
    // ends cleanly after it; only a piece without one is walked character by character.
    for (std::size_t i = aBytes.size(); i > 0; --i)
        if (static_cast<unsigned char>(aBytes[i - 1]) < 0x40)
            return i;
    if (AnsiCodePage() == CP_UTF8)
        return Utf8PieceLength(aBytes);
    std::size_t end = 0;
    while (end < aBytes.size()) {
        const std::size_t length = ::IsDBCSLeadByteEx(AnsiCodePage(), static_cast<BYTE>(aBytes[end])) ? 2 : 1;
        if (aBytes.size() - end < length)
            break;
        end += length;
    }
    return end;
}

std::string AnsiToUtf8(std::string_view aBytes)
{
    if (aBytes.empty())
        return {};
    const UINT codePage = AnsiCodePage();
    const int size = static_cast<int>(aBytes.size());
    const int length = ::MultiByteToWideChar(codePage, 0, aBytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, aBytes.data(), size, wide.data(), length);
    return WideToUtf8(wide);
}

}  // namespace Ledgerwick
