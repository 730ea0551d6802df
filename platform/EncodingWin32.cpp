/*
 * Converts ANSI text to UTF-8 in two steps, first to UTF-16 through Windows and then through
 * WideToUtf8.
 */
#include <windows.h>

#include "platform/Encoding.h"
#include "platform/WideText.h"

namespace Ledgerwick {

std::string AnsiToUtf8(std::string_view aBytes)
{
    // MultiByteToWideChar treats a length of zero as an error.
    if (aBytes.empty())
        return {};
    const int size = static_cast<int>(aBytes.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, aBytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, aBytes.data(), size, wide.data(), length);
    return WideToUtf8(wide);
}

}  // namespace Ledgerwick
