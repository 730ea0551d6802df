/*
 * Checks the exact bytes of FormatJson: line breaks, indentation, empty containers, escapes, a
 * round trip through the parser and very deep nesting. Trees are made with the builder, where End
 * closes the innermost open container, so the order of the calls gives the nesting. One helper
 * returns the whole formatted text, the other cuts it down to a single string value for the escape
 * table.
 */
#include <gtest/gtest.h>

#include <string>

#include "sbom/Ledgerwick.JsonText.h"
#include "json/JsonBuilder.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

// Puts the text in an object with one member and cuts off the fixed 11 characters before it and 4
// after it. A tab gives 17 characters in all, which leaves the 2 of its escape.
std::string Render(const std::string& aText)
{
    TJsonBuilder builder;
    builder.BeginObject().Member("s", aText).End();
    const std::string text = FormatJson(builder.Finish().Root(), 2);
    const std::string head = "{\r\n  \"s\": \"";
    const std::string tail = "\"\r\n}";
    // Makes sure that what is cut off is the expected frame, or the middle would be meaningless.
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

// Takes a plain function pointer, which a lambda without captures converts to. Each call has its
// own builder, so one build function can be formatted at several indentations.
std::string Formatted(void (*aBuild)(TJsonBuilder&), int aIndent = 2)
{
    TJsonBuilder builder;
    aBuild(builder);
    return FormatJson(builder.Finish().Root(), aIndent);
}

TEST(FormatJson, NestedContainersOpenOnTheirKeyLineAndCloseAtItsIndentation)
{
    const auto build = [](TJsonBuilder& aBuilder) {
        aBuilder.BeginObject().Key("version").Number("1");
        aBuilder.Key("metadata").BeginObject().Key("lifecycles").BeginArray();
        // The three calls of End close the phase object, the lifecycles list and the metadata
        // object.
        aBuilder.BeginObject().Member("phase", "post-build").End().End().End();
        // Numbers are given as text and must come out unchanged: -1.50e3 is not turned into -1500.
        aBuilder.Key("list").BeginArray().String("a").BeginArray().Number("-1.50e3").End();
        aBuilder.Bool(true).Bool(false).Null().End().End();
    };

    // A comma stays on the line of the value before it, and no line break follows the last brace.
    EXPECT_EQ(Formatted(build), "{\r\n"
                                "  \"version\": 1,\r\n"
                                "  \"metadata\": {\r\n"
                                "    \"lifecycles\": [\r\n"
                                "      {\r\n"
                                "        \"phase\": \"post-build\"\r\n"
                                "      }\r\n"
                                "    ]\r\n"
                                "  },\r\n"
                                "  \"list\": [\r\n"
                                "    \"a\",\r\n"
                                "    [\r\n"
                                "      -1.50e3\r\n"
                                "    ],\r\n"
                                "    true,\r\n"
                                "    false,\r\n"
                                "    null\r\n"
                                "  ]\r\n"
                                "}");
}

TEST(FormatJson, EmptyContainersTakeTwoLinesAtEveryDepth)
{
    const auto build = [](TJsonBuilder& aBuilder) {
        aBuilder.BeginObject().Key("components").BeginArray().End();
        aBuilder.Key("dependencies").BeginArray().BeginObject();
        aBuilder.Key("dependsOn").BeginArray().End().Key("extra").BeginObject().End();
        // The first End closes the object, the next pair is an empty list beside it, and the last
        // two close dependencies and the root.
        aBuilder.End().BeginArray().End().End().End();
    };

    // An empty container still breaks the line, and its closing bracket stands at the indentation
    // of the line that opened it.
    EXPECT_EQ(Formatted(build), "{\r\n"
                                "  \"components\": [\r\n"
                                "  ],\r\n"
                                "  \"dependencies\": [\r\n"
                                "    {\r\n"
                                "      \"dependsOn\": [\r\n"
                                "      ],\r\n"
                                "      \"extra\": {\r\n"
                                "      }\r\n"
                                "    },\r\n"
                                "    [\r\n"
                                "    ]\r\n"
                                "  ]\r\n"
                                "}");
    EXPECT_EQ(Formatted([](TJsonBuilder& aBuilder) { aBuilder.BeginObject().End(); }), "{\r\n}");
    EXPECT_EQ(Formatted([](TJsonBuilder& aBuilder) { aBuilder.BeginArray().End(); }), "[\r\n]");
}

TEST(FormatJson, IndentationIsTheNumberOfBlanksPerLevel)
{
    const auto build = [](TJsonBuilder& aBuilder) { aBuilder.BeginArray().BeginArray().Number("1").End().End(); };
    // Blanks are the depth times the indentation: 4 for the inner list and 8 for the number.
    EXPECT_EQ(Formatted(build, 4), "[\r\n    [\r\n        1\r\n    ]\r\n]");
    // Zero removes the blanks but keeps the line breaks.
    EXPECT_EQ(Formatted(build, 0), "[\r\n[\r\n1\r\n]\r\n]");
    // A negative indentation works like zero.
    EXPECT_EQ(Formatted(build, -3), "[\r\n[\r\n1\r\n]\r\n]");
}

TEST(FormatJson, RepeatedKeysKeepTheirOrderAndKeysAreEscapedLikeValues)
{
    // The key "b" comes twice with different values, so merging or sorting the members would show.
    const auto build = [](TJsonBuilder& aBuilder) {
        aBuilder.BeginObject().Member("b", "1").Member("a\"\t", "2").Member("b", "3").End();
    };
    EXPECT_EQ(Formatted(build, 1), "{\r\n \"b\": \"1\",\r\n \"a\\\"\\t\": \"2\",\r\n \"b\": \"3\"\r\n}");
}

TEST(FormatJson, OnlyQuotationMarkReverseSolidusAndControlCharactersAreEscaped)
{
    // Written is what must stand between the quotation marks in the output.
    struct TCase {
        std::string Text;
        std::string Written;
    };
    const TCase cases[] = {
        {"\b", "\\b"},
        {"\t", "\\t"},
        {"\n", "\\n"},
        {"\f", "\\f"},
        {"\r", "\\r"},
        {"line\r\nnext", "line\\r\\nnext"},
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {std::string(1, '\0'), "\\u0000"},
        {"\x01", "\\u0001"},
        {"\x0B", "\\u000B"},
        {"\x1F", "\\u001F"},
        {"\x1B[0m", "\\u001B[0m"},
        {" ", " "},
        {"/", "/"},
        {"https://www.example.com/a/b", "https://www.example.com/a/b"},
        {"\x7F", "\x7F"},
        {"'<>&", "'<>&"},
        {"\xC3\x84rger \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\xC3\x84rger \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"", ""},
    };
    // The message gives the length, as some of the texts cannot be printed.
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.Text), c.Written) << "text of " << c.Text.size() << " bytes";
}

TEST(FormatJson, EveryCharacterReadsBackAsItWasWritten)
{
    // The 128 ASCII characters, zero included, then one UTF-8 sequence each of 2, 3 and 4 bytes:
    // 137 bytes, used as key and as value.
    std::string all;
    for (int c = 0; c < 0x80; ++c)
        all += static_cast<char>(c);
    all += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    TJsonBuilder builder;
    builder.BeginObject().Member(all, all).End();
    const auto back = ParseJson(FormatJson(builder.Finish().Root(), 2));
    // Stops before a failed parse is dereferenced.
    ASSERT_TRUE(back && back->Root().IsObject());
    ASSERT_EQ(back->Root().Members().size(), 1u);
    EXPECT_EQ(back->Root().Members()[0].Name(), all);
    EXPECT_EQ(back->Root().Members()[0].Value().Text(), all);
}

TEST(FormatJson, ADeepTreeRendersWithoutExhaustingTheStack)
{
    constexpr int depth = 200'000;
    TJsonBuilder builder;
    // Runs from 0 to depth inclusive, so 200,001 lists are opened, and as many closed below.
    for (int i = 0; i <= depth; ++i)
        builder.BeginArray();
    for (int i = 0; i <= depth; ++i)
        builder.End();
    // Building, formatting and freeing the tree must all manage without a stack frame per level.
    // Indentation is 0 because the blanks grow with the square of the depth: 2 per level would
    // take about 80 GB.
    const std::string text = FormatJson(builder.Finish().Root(), 0);
    // With n lists there are 2n brackets, each on its own line, and 2n - 1 line breaks of 2
    // characters: 6n - 2. One list gives 4, and 200,001 give 1,200,004.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(depth + 1) * 6 - 2);
    EXPECT_EQ(text.substr(text.size() - 3), "\r\n]");
}

}  // namespace
}  // namespace Ledgerwick
