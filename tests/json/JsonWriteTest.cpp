/*
 * Checks the way from values back to text: WriteJsonText on parsed documents, and TJsonBuilder,
 * which makes documents call by call. Most expectations are exact strings, so order, number
 * literals, escapes and blanks all count. The builder tests also fix its order of calls: a key
 * before each value in an object, an End for each Begin, and Finish once a single root value is
 * complete.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Exceptions.h"
#include "json/JsonBuilder.h"
#include "json/JsonReader.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {
namespace {

TEST(WriteJsonText, CompactTextKeepsOrderLiteralsAndRepeatedNames)
{
    struct Case {
        const char* Input;
        const char* Compact;
    };
    const Case cases[] = {
        {R"({ "b": 1.50, "a": [true, false, null], "b": -0 })", R"({"b":1.50,"a":[true,false,null],"b":-0})"},
        {R"({"e": {}, "f": []})", R"({"e":{},"f":[]})"},
        {R"("quote \" backslash \\ slash / tab \t nl \n cr \r")",
         R"("quote \" backslash \\ slash / tab \t nl \n cr \r")"},
        {R"("\u0000\u0001\u001f\u007f")", "\"\\u0000\\u0001\\u001F\x7f\""},
        {"\"K\xC3\xB6ln \xF0\x9F\x98\x80\"", "\"K\xC3\xB6ln \xF0\x9F\x98\x80\""},
        {"1e2", "1e2"},
        {"[1e400, -0.5E-999]", "[1e400,-0.5E-999]"},
    };
    for (const auto& c : cases) {
        const auto document = ParseJson(c.Input);
        ASSERT_TRUE(document) << c.Input;
        EXPECT_EQ(WriteJsonText(*document, TJsonLayout::jlCompact), c.Compact) << c.Input;
    }
}

TEST(WriteJsonText, IndentedTextReadsBackToTheSameDocument)
{
    const auto document = ParseJson(R"({"a": {"b": [1, {"c": "d"}], "e": {}}, "f": []})");
    ASSERT_TRUE(document);
    const std::string indented = WriteJsonText(*document, TJsonLayout::jlIndented);
    EXPECT_EQ(indented, "{\n"
                        "  \"a\": {\n"
                        "    \"b\": [\n"
                        "      1,\n"
                        "      {\n"
                        "        \"c\": \"d\"\n"
                        "      }\n"
                        "    ],\n"
                        "    \"e\": {}\n"
                        "  },\n"
                        "  \"f\": []\n"
                        "}\n");
    const auto reread = ParseJson(indented);
    ASSERT_TRUE(reread);
    // Comparing the compact texts removes the layout, so any difference left would lie in the
    // content.
    EXPECT_EQ(WriteJsonText(*reread, TJsonLayout::jlCompact), WriteJsonText(*document, TJsonLayout::jlCompact));
}

TEST(WriteJsonText, TheLayoutSetsLineBreakIndentEmptyContainersAndTheEnd)
{
    const auto document = ParseJson(R"({"a": [], "b": [1]})");
    ASSERT_TRUE(document);
    // The layout fields are, in order, the line break, the blanks per level, whether empty
    // containers are broken over two lines and whether the text ends with a line break. With 3
    // blanks the 1 inside "b" is two levels deep and gets 6. An empty line break switches
    // everything to one line, so the other fields no longer show.
    struct {
        TJsonLayout Layout;
        const char* Text;
    } const cases[] = {
        {{"\r\n", 1, true, false}, "{\r\n \"a\": [\r\n ],\r\n \"b\": [\r\n  1\r\n ]\r\n}"},
        {{"\n", 3, false, true}, "{\n   \"a\": [],\n   \"b\": [\n      1\n   ]\n}\n"},
        {{"", 4, true, true}, "{\"a\":[],\"b\":[1]}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteJsonText(*document, c.Layout), c.Text);
    const auto scalar = ParseJson("\"x\"");
    // The final line break is added after a lone scalar too.
    EXPECT_EQ(WriteJsonText(*scalar, TJsonLayout::jlIndented), "\"x\"\n");
}

TEST(JsonBuilder, BuildsInDocumentOrderAndCopiesValuesOfOtherDocuments)
{
    const auto source = ParseJson(R"({"keep": [1e400, {"x": null}], "s": "t"})");
    ASSERT_TRUE(source);
    TJsonBuilder builder;
    builder.BeginObject().Member("name", "value").Key("n").Number("-1.5e3").Key("b").Bool(false);
    // Copy puts a whole value under the key, here an object with its nested array and its 1e400 as
    // written. The End in this line closes only the empty array; the object is closed by the next
    // one.
    builder.Key("copy").Copy(source->Root()).Key("empty").BeginArray().End().Key("z").Null();
    builder.End();
    const TJsonDocument document = builder.Finish();
    EXPECT_EQ(
        WriteJsonText(document, TJsonLayout::jlCompact),
        R"({"name":"value","n":-1.5e3,"b":false,"copy":{"keep":[1e400,{"x":null}],"s":"t"},"empty":[],"z":null})");
    // Finish leaves the builder empty, so it can start another document without being made anew.
    EXPECT_EQ(builder.Depth(), 0u);
    builder.String("next document");
    EXPECT_EQ(builder.Finish().Root().Text(), "next document");
}

TEST(JsonBuilder, CallsOutOfOrderAreRefused)
{
    // Runs the calls on a fresh builder and reports whether they threw a logic_error. An exception
    // of another kind is not caught here and would fail the test.
    const auto refuses = [](void (*aCalls)(TJsonBuilder&)) {
        TJsonBuilder builder;
        try {
            aCalls(builder);
        } catch (const std::logic_error&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.BeginObject().String("no key"); }));
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.BeginObject().Key("a").Key("b"); }));
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.BeginObject().Key("a").End(); }));
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.BeginArray().Key("a"); }));
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.Key("a"); }));
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.End(); }));
    // A document has one root value, so a second one is refused as soon as it is added.
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.Null().Null(); }));
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.Finish(); }));
    // Finish does not close open containers by itself.
    EXPECT_TRUE(refuses([](TJsonBuilder& aBuilder) { aBuilder.BeginArray().Finish(); }));
    // A well-ordered chain must pass, which shows that the helper does not report a refusal for
    // everything.
    EXPECT_FALSE(refuses([](TJsonBuilder& aBuilder) { aBuilder.BeginArray().BeginObject().End().End().Finish(); }));

    TJsonBuilder builder;
    // Number takes text, so it has to check the grammar itself. Forms that other number parsers
    // take, such as ".5", "+1" or "0x1", are refused, and so is a trailing blank.
    for (const char* literal : {"", "01", "1.", ".5", "+1", "1e", "0x1", "NaN", "1 "})
        EXPECT_THROW(builder.Number(literal), EArgumentError) << literal;
}

}  // namespace
}  // namespace Ledgerwick
