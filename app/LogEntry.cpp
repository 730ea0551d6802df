/*
 * Builds log entries and turns them into text. The time is formatted once, when the entry is made,
 * so a later copy repeats that text.
 */
#include "app/LogEntry.h"

#include <cstdio>

namespace Ledgerwick {

namespace {

std::string TwoDigits(int aValue)
{
    char text[8];
    // Two digits are a minimum: 7 gives "07", while 123 would keep all three.
    std::snprintf(text, sizeof text, "%02d", aValue);
    return text;
}

}  // namespace

std::string FormatTimeOfDay(const TTimeOfDay& aTime, const std::string& aSeparator)
{
    return TwoDigits(aTime.Hour) + aSeparator + TwoDigits(aTime.Minute) + aSeparator + TwoDigits(aTime.Second);
}

TLogEntry MakeLogEntry(TLogLevel aLevel, const std::string& aItem, const std::string& aMessage)
{
    return TLogEntry{FormatTimeOfDay(LocalTimeOfDay(), TimeSeparator()), aLevel, aItem, aMessage};
}

std::string CopyLine(const TLogEntry& aEntry)
{
    return aEntry.Time + '\t' + LevelText(aEntry.Level) + '\t' + aEntry.Item + '\t' + aEntry.Message;
}

}  // namespace Ledgerwick
