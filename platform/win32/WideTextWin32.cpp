/*
 * Converts text between UTF-8 and UTF-16, and builds on that to lengthen paths for the wide file
 * functions and to turn system error codes into text.
 */
#include "platform/win32/WideText.h"

#include <windows.h>

#include <cstdio>

#include "platform/Encoding.h"

namespace Ledgerwick {

std::wstring Utf8ToWide(std::string_view aText)
{
    if (aText.empty())
        return {};
    const int size = static_cast<int>(aText.size());
    // The first call only measures. As the size is passed explicitly, no ending zero is counted or
    // written.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, aText.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, aText.data(), size, wide.data(), length);
    return wide;
}

std::string WideToUtf8(std::wstring_view aText)
{
    // wchar_t has 16 bits on Windows, so the view can be read as UTF-16 units without a copy.
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(aText.data()), aText.size()));
}

std::wstring LongPath(const std::string& aPath)
{
    const std::wstring wide = Utf8ToWide(aPath);
    if (wide.rfind(L"\\\\?\\", 0) == 0 || wide.rfind(L"\\\\.\\", 0) == 0)
        return wide;
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    // On success the length leaves out the ending zero and is below needed; otherwise the path
    // outgrew the buffer, as when the current folder changed between the calls.
    if (length == 0 || length >= needed)
        return wide;
    full.resize(length);
    // A device name such as CON comes back as \\.\CON, which is no file path to lengthen.
    if (full.rfind(L"\\\\.\\", 0) == 0 || full.rfind(L"\\\\?\\", 0) == 0)
        return full;
    // \\server\share becomes \\?\UNC\server\share, with substr dropping the two leading
    // backslashes.
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string SystemErrorText(unsigned long aError)
{
    wchar_t* buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, aError, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (length > 0 && buffer != nullptr)
        text = WideToUtf8(std::wstring_view(buffer, length));
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    // A code for which the system has no text is shown by its number.
    if (text.empty()) {
        char code[32];
        std::snprintf(code, sizeof code, "system error %lu", aError);
        text = code;
    }
    return text;
}

}  // namespace Ledgerwick
