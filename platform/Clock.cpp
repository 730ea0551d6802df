/*
 * Splits a moment into calendar date and time of day with chrono arithmetic and prints both as
 * fixed-width UTC text.
 */
#include "platform/Clock.h"

#include <cstdio>

namespace Ledgerwick {

std::string FormatUtcTimestamp(std::chrono::system_clock::time_point aMoment)
{
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one second
    // before the epoch becomes 1969-12-31T23:59:59Z.
    const auto seconds = floor<std::chrono::seconds>(aMoment);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string UtcTimestampNow()
{
    return FormatUtcTimestamp(std::chrono::system_clock::now());
}

}  // namespace Ledgerwick
