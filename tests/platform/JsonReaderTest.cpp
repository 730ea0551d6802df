/*
 * Settles what ParseJson accepts, what it refuses and how much of the source text survives. A
 * refused text gives a null pointer, so the tests assert the root before they look inside it, and
 * the refusal tests compare with nullptr alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/JsonReader.h"

namespace Ledgerwick {
namespace {

// Puts aDepth opening brackets before as many closing ones: 2 gives [[]].
std::string Nested(int aDepth)
{
    return std::string(static_cast<size_t>(aDepth), '[') + std::string(static_cast<size_t>(aDepth), ']');
}

TEST(JsonReader, RepeatedNamesAreKeptInOrderAndLookupFindsTheFirst)
{
    const auto root = ParseJson(R"({"a": 1, "b": 2, "a": 3})");
    ASSERT_TRUE(root && root->IsObject());
    ASSERT_EQ(root->Members().size(), 3u);
    EXPECT_EQ(root->Members()[0].Name, "a");
    EXPECT_EQ(root->Members()[1].Name, "b");
    EXPECT_EQ(root->Members()[2].Name, "a");
    EXPECT_EQ(root->Find("a")->Text(), "1");
    EXPECT_EQ(root->Find("c"), nullptr);
}

TEST(JsonReader, NumbersKeepTheirLiteralText)
{
    const auto root = ParseJson(R"([1.50, -0, 1e2, 9223372036854775808])");
    ASSERT_TRUE(root && root->IsArray());
    const auto& e = root->Elements();
    EXPECT_TRUE(e[0]->IsNumber());
    EXPECT_EQ(e[0]->Text(), "1.50");
    EXPECT_EQ(e[1]->Text(), "-0");
    EXPECT_EQ(e[2]->Text(), "1e2");
    // This is 2 to the power of 63, one more than a signed 64-bit integer holds, so the digits
    // survive only as text.
    EXPECT_EQ(e[3]->Text(), "9223372036854775808");
}

TEST(JsonReader, ScalarsAndEscapesAreDecoded)
{
    const auto root = ParseJson(" {\"s\": \"a\\u00e9\\n\\u0000z\", \"t\": true, \"f\": false, \"n\": null} \r\n");
    ASSERT_TRUE(root);
    // The length is given because the text contains a NUL: a, two bytes for U+00E9, a line feed,
    // the NUL and z make 6.
    EXPECT_EQ(root->Find("s")->Text(), std::string("a\xC3\xA9\n\0z", 6));
    EXPECT_EQ(root->Find("t")->ScalarText(), "true");
    EXPECT_EQ(root->Find("f")->ScalarText(), "false");
    EXPECT_TRUE(root->Find("n")->IsNull());
    EXPECT_EQ(root->Find("n")->ScalarText(), "");
}

TEST(JsonReader, NestingUpTo512LevelsIsAccepted)
{
    EXPECT_NE(ParseJson(Nested(512)), nullptr);
    EXPECT_EQ(ParseJson(Nested(513)), nullptr);
    // Without a depth limit, a recursive reader could run out of stack here.
    EXPECT_EQ(ParseJson(std::string(10'000'000, '[')), nullptr);
}

TEST(JsonReader, RefusedTextsGiveNoValue)
{
    const char* const refused[] = {
        "",
        " \t\r\n",
        "{} {}",
        "{}x",
        "[1,]",
        "{\"a\":1,}",
        "// c\n{}",
        "{'a': 1}",
        "\"\xC3\x28\"",
        "\"\\udc00\"",
        "{\"\\udc00\": 1}",
        "\"\\ud800\"",
        "\"\xED\xA0\x80\"",
        "nul",
        "01",
    };
    for (const char* text : refused)
        EXPECT_EQ(ParseJson(text), nullptr) << text;
    // The length of 5 carries the NUL and the second pair of braces along; as a plain C string
    // this would end after the first pair and be valid.
    EXPECT_EQ(ParseJson(std::string("{}\0{}", 5)), nullptr);
}

TEST(JsonReader, AnyValueMayStandAlone)
{
    for (const char* text : {"\"x\"", "1", "true", "null", "[]", " {} "})
        EXPECT_NE(ParseJson(text), nullptr) << text;
}

}  // namespace
}  // namespace Ledgerwick
