/*
 * Checks the UTC timestamps, the random UUIDs and the program's own version string. The formatting
 * functions take their input as arguments, so they are compared with exact text. The functions
 * that read the clock or draw random bytes can only be checked for form, order and distinctness.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>

#include "platform/Clock.h"
#include "platform/ProgramVersion.h"
#include "platform/Uuid.h"

namespace Ledgerwick {
namespace {

using namespace std::chrono;

TEST(FormatUtcTimestamp, WritesTheFixedFormWithoutFractions)
{
    struct TCase {
        sys_time<milliseconds> Moment;
        const char* Written;
    };
    // Fractions are cut off, not rounded: 999 ms past 23:59:59 stays on 29 February. The moment
    // before 1970 needs negative counts, 2038-01-19T03:14:08Z is 2147483648 seconds and so one
    // past a signed 32-bit count, and 2100 is no leap year.
    const TCase cases[] = {
        {sys_days{1970y / January / 1}, "1970-01-01T00:00:00Z"},
        {sys_days{2024y / February / 29} + 23h + 59min + 59s + 999ms, "2024-02-29T23:59:59Z"},
        {sys_days{2024y / October / 27} + 1h + 30min, "2024-10-27T01:30:00Z"},
        {sys_days{1970y / January / 1} - 1s, "1969-12-31T23:59:59Z"},
        {sys_days{2038y / January / 19} + 3h + 14min + 8s, "2038-01-19T03:14:08Z"},
        {sys_days{2100y / March / 1} + 7h + 5s, "2100-03-01T07:00:05Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatUtcTimestamp(c.Moment), c.Written);
}

TEST(UtcTimestampNow, IsTheSystemClockInUtc)
{
    // The moment under test is taken between two others, so the check needs no tolerance.
    const std::string before = FormatUtcTimestamp(system_clock::now());
    const std::string now = UtcTimestampNow();
    const std::string after = FormatUtcTimestamp(system_clock::now());
    EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << now;
    // The fixed-width form sorts as the moments do.
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(FormatRandomUuid, SetsVersionAndVariantBitsAndWritesLowerCase)
{
    struct TCase {
        TUuidBytes Bytes;
        const char* Written;
    };
    // Only two bytes change: the high half of byte 6 becomes 4, and the top two bits of byte 8
    // become 10. In the last case 0x1B turns into 0x4B and 0x5E into 0x9E.
    const TCase cases[] = {
        {{}, "00000000-0000-4000-8000-000000000000"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "ffffffff-ffff-4fff-bfff-ffffffffffff"},
        {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F},
         "00010203-0405-4607-8809-0a0b0c0d0e0f"},
        {{0xDE, 0xAD, 0xBE, 0xEF, 0xCA, 0xFE, 0x1B, 0xAD, 0x5E, 0xED, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45},
         "deadbeef-cafe-4bad-9eed-abcdef012345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRandomUuid(c.Bytes), c.Written);
}

TEST(NewRandomUuid, GivesDistinctVersion4Uuids)
{
    // The third group starts with the version 4. The fourth starts with 8, 9, a or b, the four
    // digits whose top bits are 10.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string uuid = NewRandomUuid();
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    // The set drops repeats, so a full count means that no UUID came twice.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(OwnFileVersion, IsFourNumbers)
{
    const std::string version = OwnFileVersion();
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << version;
}

}  // namespace
}  // namespace Ledgerwick
