/*
 * Checks trimming, case-insensitive comparison and integer parsing on short texts. Case counts as
 * equal for ASCII letters only, and bytes above ASCII stay as they are.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

namespace Ledgerwick {
namespace {

TEST(Text, TrimRemovesBlanksAndControlsOnly)
{
    EXPECT_EQ(Trim(" \t\r\n\x01 a b \x1f\x20"), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // U+00A0 is above U+0020
}

TEST(Text, CaseFoldingTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(AsciiLower("VCL370.BPL \xC3\x84"), "vcl370.bpl \xC3\x84");
    EXPECT_TRUE(SameTextAscii("DesignIde", "designIDE"));
    EXPECT_FALSE(SameTextAscii("\xC3\x84", "\xC3\xA4"));
    EXPECT_LT(CompareTextAscii("abc", "ABD"), 0);
    // Bytes must compare as unsigned: 0xC3 then sorts after z, whereas as a signed char it would
    // be negative and come first.
    EXPECT_LT(CompareTextAscii("Zeta", "\xC3\xA4"), 0);
    EXPECT_LT(CompareTextAscii("ab", "ABC"), 0);
    EXPECT_EQ(CompareTextAscii("Rtl", "rTL"), 0);
}

TEST(Text, Int32ParsingIsStrict)
{
    struct Case {
        const char* Text;
        bool Ok;
        int Value;
    };
    // 2147483648 is one past the largest 32-bit integer, and even a single blank on either side is
    // refused.
    const Case cases[] = {
        {"170", true, 170},       {"-5", true, -5},  {"+7", true, 7},   {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {" 1", false, 0},  {"1 ", false, 0},  {"", false, 0},
        {"abc", false, 0},        {"--1", false, 0}, {"+-1", false, 0}, {"1.0", false, 0}};
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(TryParseInt32(c.Text, value), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(value, c.Value) << c.Text;
        }
    }
}

}  // namespace
}  // namespace Ledgerwick
