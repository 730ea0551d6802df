#pragma once

#include <chrono>
#include <string>

namespace Ledgerwick {

/// The moment as "YYYY-MM-DDTHH:MM:SSZ" in UTC; the fraction of a second is dropped. Independent of any locale.
std::string FormatUtcTimestamp(std::chrono::system_clock::time_point aMoment);

/// The current moment in UTC, taken from the system clock and formatted as FormatUtcTimestamp does. Working in
/// UTC throughout keeps the hour that local time repeats when daylight saving ends unambiguous.
std::string UtcTimestampNow();

}  // namespace Ledgerwick
