/*
 * Checks how bytes of unknown encoding become UTF-8, and how bytes that are not UTF-8 are shown.
 * DecodeText goes by a byte order mark if there is one, then tries UTF-8, and falls back to
 * Windows-1252.
 */
#include <gtest/gtest.h>

#include "platform/Encoding.h"

namespace Ledgerwick {
namespace {

TEST(DecodeText, ByteOrderMarksAndFallbacks)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Expected;
    };
    // A mark settles the encoding: after it, F6 becomes the replacement character, while without
    // one the same byte is read as "ö". The pair D83D DE00 joins to U+1F600. C0 AF is no valid
    // UTF-8, so each byte becomes a character of its own.
    const Case cases[] = {
        {"UTF-8 with mark",
         "\xEF\xBB\xBF"
         "K\xC3\xB6ln",
         "K\xC3\xB6ln"},
        {"UTF-8 without mark", "K\xC3\xB6ln", "K\xC3\xB6ln"},
        {"UTF-8 with mark and a byte that is not UTF-8", "\xEF\xBB\xBF\xF6", "\xEF\xBF\xBD"},
        {"UTF-16 LE", std::string("\xFF\xFEK\0\xF6\0l\0n\0", 10), "K\xC3\xB6ln"},
        {"UTF-16 BE", std::string("\xFE\xFF\0K\0\xF6\0l\0n", 10), "K\xC3\xB6ln"},
        {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"UTF-16 LE lone surrogate", std::string("\xFF\xFE\x3D\xD8", 4), "\xEF\xBF\xBD"},
        {"Windows-1252", "K\xF6ln \x80 \x9F", "K\xC3\xB6ln \xE2\x82\xAC \xC5\xB8"},
        {"overlong UTF-8 falls back", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeText(c.Bytes), c.Expected) << c.Name;
        // The temporary copy is passed as an rvalue and must decode to the same text.
        EXPECT_EQ(DecodeText(std::string(c.Bytes)), c.Expected) << c.Name << " (handed over)";
    }
}

TEST(EscapeInvalidUtf8, WritesEveryByteOutsideAWellFormedSequenceAsHex)
{
    EXPECT_EQ(EscapeInvalidUtf8("Caf\xe9"), "Caf\\xe9");
    EXPECT_EQ(EscapeInvalidUtf8("K\xC3\xB6ln"), "K\xC3\xB6ln");
    EXPECT_EQ(EscapeInvalidUtf8("\xC3"), "\\xc3") << "a sequence cut short";
    EXPECT_EQ(EscapeInvalidUtf8("\xED\xA0\x80"), "\\xed\\xa0\\x80") << "a surrogate";
    EXPECT_EQ(EscapeInvalidUtf8(std::string("a\0b", 3)), std::string("a\0b", 3)) << "zero is UTF-8";
    // The literal is split because 'b' is a hex digit and would otherwise become part of the
    // escape.
    EXPECT_EQ(Utf8WithReplacements("a\xff"
                                   "b"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace Ledgerwick
