#pragma once

#include <string>

namespace Ledgerwick {

struct TTimeOfDay {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

/// The current time of day in the local time zone.
TTimeOfDay LocalTimeOfDay();

/// The text the user's settings put between hours, minutes and seconds; ":" where the system keeps no such
/// setting.
std::string TimeSeparator();

}  // namespace Ledgerwick
