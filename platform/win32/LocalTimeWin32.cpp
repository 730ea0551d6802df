#include "platform/LocalTime.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace Ledgerwick {

TTimeOfDay LocalTimeOfDay(std::chrono::system_clock::time_point aMoment)
{
    // FILETIME counts 100-nanosecond steps from 1601, the system clock seconds from 1970.
    constexpr long long SecondsFrom1601To1970 = 11644473600LL;
    const long long seconds =
        std::chrono::floor<std::chrono::seconds>(aMoment).time_since_epoch().count() + SecondsFrom1601To1970;
    const unsigned long long ticks = static_cast<unsigned long long>(seconds) * 10000000ULL;
    FILETIME moment{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    // The zone's rules for that date, as the system has them now.
    if (!::FileTimeToSystemTime(&moment, &utc) || !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return {};
    return {local.wHour, local.wMinute, local.wSecond};
}

std::string TimeSeparator()
{
    wchar_t separator[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, separator, 8);
    if (length <= 1)
        return ":";
    return WideToUtf8(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

}  // namespace Ledgerwick
