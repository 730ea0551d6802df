#pragma once

#include <string>

#include "app/LogLevel.h"
#include "platform/LocalTime.h"

namespace Ledgerwick {

/// One line of the log: when it was written, how it went, which library it is about (or empty) and what
/// happened.
struct TLogEntry {
    std::string Time;
    TLogLevel Level = TLogLevel::llInfo;
    std::string Item;
    std::string Message;
};

/// "hh:nn:ss": two digits each for hours (00 to 23), minutes and seconds, joined by aSeparator.
std::string FormatTimeOfDay(const TTimeOfDay& aTime, const std::string& aSeparator);

/// An entry stamped with the current local time of day.
TLogEntry MakeLogEntry(TLogLevel aLevel, const std::string& aItem, const std::string& aMessage);

/// Time, level text, item and message joined by tabs, without a line break: the form in which the log is copied.
std::string CopyLine(const TLogEntry& aEntry);

}  // namespace Ledgerwick
