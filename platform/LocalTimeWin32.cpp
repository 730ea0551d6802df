/*
 * Asks Windows for the local clock time and for the user's time separator, returned as UTF-8.
 */
#include "platform/LocalTime.h"

#include <windows.h>

#include "platform/WideText.h"

namespace Ledgerwick {

TTimeOfDay LocalTimeOfDay()
{
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    return {local.wHour, local.wMinute, local.wSecond};
}

std::string TimeSeparator()
{
    wchar_t separator[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, separator, 8);
    // The length counts the closing zero: 0 means failure, 1 an empty separator.
    if (length <= 1)
        return ":";
    return WideToUtf8(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

}  // namespace Ledgerwick
