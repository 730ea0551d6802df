/*
 * Checks the parts of the message log that need no window: the level texts, the time stamp of an
 * entry and the text a list gives for copying. Time is tested by its shape for an entry made at
 * that moment, and by exact value for one fixed moment under several zones.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/LogEntry.h"
#include "app/LogList.h"
#include "platform/LocalTime.h"
#include "tests/fixtures/Environment.h"

namespace Ledgerwick {
namespace {

TEST(Log, LevelTexts)
{
    EXPECT_EQ(LevelText(TLogLevel::llInfo), "Info");
    EXPECT_EQ(LevelText(TLogLevel::llOk), "OK");
    EXPECT_EQ(LevelText(TLogLevel::llWarning), "Warning");
    EXPECT_EQ(LevelText(TLogLevel::llError), "Error");
    // A value that is none of the four levels above must still give a text, and that text is
    // Info's.
    EXPECT_EQ(LevelText(static_cast<TLogLevel>(4)), "Info");
    EXPECT_EQ(LevelText(static_cast<TLogLevel>(255)), "Info");
}

TEST(Log, TimeOfDayHasTwoDigitsPerPart)
{
    EXPECT_EQ(FormatTimeOfDay({7, 5, 9}, ":"), "07:05:09");
    EXPECT_EQ(FormatTimeOfDay({23, 59, 0}, "."), "23.59.00");
    EXPECT_EQ(FormatTimeOfDay({0, 0, 0}, ":"), "00:00:00");
}

TEST(Log, NewEntriesCarryTheLocalTime)
{
    const TLogEntry entry = MakeLogEntry(TLogLevel::llWarning, "rtl", "text");
    // The clock is running, so only the shape can be checked. The match covers the whole text and
    // holds the hour to 00 to 23.
    EXPECT_TRUE(std::regex_match(entry.Time, std::regex("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]"))) << entry.Time;
    EXPECT_EQ(entry.Level, TLogLevel::llWarning);
    EXPECT_EQ(entry.Item, "rtl");
    EXPECT_EQ(entry.Message, "text");
}

#ifndef _WIN32
// Windows takes the zone from its own settings, never from TZ. POSIX zone texts need no zone database: "UTC0" is UTC,
// "JST-9" nine hours east of it, "NST3:30" three and a half hours west.
TEST(Log, TheTimeOfDayIsTheLocalClockOfTheMoment)
{
    const auto moment = std::chrono::system_clock::from_time_t(1718454896);  // 2024-06-15 12:34:56 UTC
    struct Case {
        const char* Zone;
        const char* Text;
    };
    // 12:34:56 less 3:30 is 09:04:56, so the last case also shows that the minutes of a zone's
    // offset count.
    const Case cases[] = {{"UTC0", "12:34:56"}, {"JST-9", "21:34:56"}, {"NST3:30", "09:04:56"}};
    Testing::TScopedEnvironment environment;
    for (const Case& c : cases) {
        environment.Set("TZ", c.Zone);
        EXPECT_EQ(FormatTimeOfDay(LocalTimeOfDay(moment), ":"), c.Text) << c.Zone;
    }
}
#endif

TEST(Log, CopyTextEndsEveryLineInCrLf)
{
    TLogList log;
    EXPECT_EQ(log.CopyText(), "");
    log.Add({"10:00:01", TLogLevel::llInfo, "", "Catalog: c:\\x\\catalog.json"});
    log.Add({"10:00:02", TLogLevel::llError, "vcl", "    error: $ - bad"});
    // Empty fields keep their tabs, so this line has as many columns as the others, and the
    // unknown level 9 is written as Info.
    log.Add({"10:00:03", static_cast<TLogLevel>(9), "", ""});
    EXPECT_EQ(log.CopyText(), "10:00:01\tInfo\t\tCatalog: c:\\x\\catalog.json\r\n"
                              "10:00:02\tError\tvcl\t    error: $ - bad\r\n"
                              "10:00:03\tInfo\t\t\r\n");
    log.Clear();
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(log.CopyText(), "");
}

}  // namespace
}  // namespace Ledgerwick
