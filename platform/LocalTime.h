#pragma once

#include <chrono>
#include <string>

namespace Ledgerwick {

struct TTimeOfDay {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

/// The time of day of a moment in the local time zone, as the time-zone rules stand now (on POSIX systems the
/// TZ variable is read anew on every call).
TTimeOfDay LocalTimeOfDay(std::chrono::system_clock::time_point aMoment);

/// The current time of day in the local time zone.
inline TTimeOfDay LocalTimeOfDay()
{
    return LocalTimeOfDay(std::chrono::system_clock::now());
}

/// The text the user's settings put between hours, minutes and seconds; ":" where the system keeps no such
/// setting.
std::string TimeSeparator();

}  // namespace Ledgerwick
