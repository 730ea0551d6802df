#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

// Nested(3) gives "[[[]]]", so the depth equals the number of open brackets at the innermost
// point.
std::string Nested(int aDepth)
{
    return std::string(static_cast<size_t>(aDepth), '[') + std::string(static_cast<size_t>(aDepth), ']');
}

TEST(JsonReader, RepeatedNamesAreKeptInOrderAndLookupFindsTheFirst)
{
    const auto document = ParseJson(R"({"a": 1, "b": 2, "a": 3})");
    ASSERT_TRUE(document && document->Root().IsObject());
    const TJsonValue& root = document->Root();
    ASSERT_EQ(root.Members().size(), 3u);
    EXPECT_EQ(root.Members()[0].Name(), "a");
    EXPECT_EQ(root.Members()[1].Name(), "b");
    EXPECT_EQ(root.Members()[2].Name(), "a");
    // The first "a" wins with 1; the later 3 can be reached only through Members.
    EXPECT_EQ(root.Find("a")->Text(), "1");
    EXPECT_EQ(root.Find("c"), nullptr);
}

TEST(JsonReader, EveryNumberOfTheGrammarKeepsItsLiteralText)
{
    const std::string digits(5000, '7');
    const std::vector<std::string> literals = {
        "1.50",    "-0",   "1e2",        "9223372036854775808", "1e400", "-1E+400", "1e-400",
        "0.5e309", digits, "-" + digits, digits + ".5e-99999",  "5",     "0",
    };
    std::string text = "[";
    for (const auto& literal : literals)
        text += (text.size() > 1 ? ", " : "") + literal;
    text += "]";
    for (const std::string& variant : {text, "{\"s\": \"1e400 \\\" [2e999]\", \"a\": " + text + "}"}) {
        SCOPED_TRACE(variant.substr(0, 40));
        const auto document = ParseJson(variant);
        ASSERT_TRUE(document);
        const TJsonValue* array = document->Root().IsArray() ? &document->Root() : document->Root().Find("a");
        ASSERT_TRUE(array && array->IsArray());
        ASSERT_EQ(array->Elements().size(), literals.size());
        for (std::size_t i = 0; i < literals.size(); ++i) {
            EXPECT_TRUE(array->Elements()[i].IsNumber());
            EXPECT_EQ(array->Elements()[i].Text(), literals[i]);
        }
        if (document->Root().IsObject()) {
            EXPECT_EQ(document->Root().Find("s")->Text(), "1e400 \" [2e999]");
        }
    }
    // With the numbers hidden for the second reading, a text that is no number must not turn into one.
    for (const char* refused :
         {"[1e400x]", "[01e400]", "[1e400 2]", "[1.e400]", "[-]", "[1e400,]", "[1e400, --9]", "[4e444, 4e--440]",
          "[1e400, 1-9]", "[1e400, 1--9]", "{\"v\": 1e400, \"b\": --9\t, 7]}"})
        EXPECT_FALSE(ParseJson(refused)) << refused;
}

TEST(JsonReader, ARunThatBeginsNoNumberIsPassedOnce)
{
    // A number too large for a double makes the reader hide the numbers of a second reading; a long run of digits
    // that ends as no number must not be searched again from each of its digits.
    const std::string text = "[1e400, " + std::string(1'000'000, '1') + ".x, 2]";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ParseJson(text));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(JsonReader, ScalarsAndEscapesAreDecoded)
{
    const auto document = ParseJson(" {\"s\": \"a\\u00e9\\n\\u0000z\", \"t\": true, \"f\": false, \"n\": null, "
                                    "\"e\\\"k\": \"\\\\\", \"x\": \"plain\"} \r\n");
    ASSERT_TRUE(document);
    const TJsonValue& root = document->Root();
    EXPECT_EQ(root.Find("s")->Text(), std::string("a\xC3\xA9\n\0z", 6));
    EXPECT_EQ(root.Find("e\"k")->Text(), "\\");
    EXPECT_EQ(root.Find("x")->Text(), "plain");
    EXPECT_TRUE(root.Find("t")->BoolValue());
    EXPECT_FALSE(root.Find("f")->BoolValue());
    EXPECT_TRUE(root.Find("n")->IsNull());
}

// A string without escapes is taken from the text as it stands; one with escapes anywhere, escaped quotes
// included, in a name or a value, is decoded.
TEST(JsonReader, StringsWithAndWithoutEscapesReadTheSame)
{
    struct {
        const char* Json;
        std::string_view Text;
    } const cases[] = {
        {R"("")", ""},
        {R"("plain")", "plain"},
        {R"("\"")", "\""},
        {R"("\"\"")", "\"\""},
        {R"("\"\"\"")", "\"\"\""},
        {R"("a\"")", "a\""},
        {R"("\"a")", "\"a"},
        {R"("x\"\"y")", "x\"\"y"},
        {R"("\\\"")", "\\\""},
        {R"("\\")", "\\"},
        {R"("a\\")", "a\\"},
        {R"("\u0041\"")", "A\""},
        {R"("\"\u0041")", "\"A"},
        {R"("\"\\\"\\")", "\"\\\"\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        const auto value = ParseJson(std::string("[") + c.Json + "]");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Root().Elements()[0].Text(), c.Text);
        // The same literal serves as name and value, so both are held to the same decoding.
        const auto member = ParseJson(std::string("{") + c.Json + ":" + c.Json + "}");
        ASSERT_TRUE(member);
        EXPECT_EQ(member->Root().Members()[0].Name(), c.Text);
        EXPECT_EQ(member->Root().Members()[0].Value().Text(), c.Text);
    }
}

TEST(JsonReader, TheTextsOfValuesFollowWhatTheRulesRead)
{
    const auto document = ParseJson(R"({"s": "x", "n": 1.50, "t": true, "f": false, "z": null, "a": [], "o": {}})");
    ASSERT_TRUE(document);
    const TJsonValue& root = document->Root();
    // Null differs between the two readings: as a member its text is empty, as an element it is
    // "null". Arrays and objects have no member text at all, while their element text is empty.
    struct {
        const char* Name;
        std::optional<std::string_view> MemberText;
        std::string_view ElementText;
    } const cases[] = {
        {"s", "x", "x"},   {"n", "1.50", "1.50"},   {"t", "true", "true"},   {"f", "false", "false"},
        {"z", "", "null"}, {"a", std::nullopt, ""}, {"o", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(root.FindText(c.Name), c.MemberText);
        EXPECT_EQ(root.Find(c.Name)->ElementText(), c.ElementText);
    }
    // An absent name gives the same answer as a member that is an array or object, so FindText
    // alone can't tell them apart.
    EXPECT_EQ(root.FindText("absent"), std::nullopt);
    EXPECT_NE(root.FindArray("a"), nullptr);
    EXPECT_EQ(root.FindArray("o"), nullptr);
    EXPECT_NE(root.FindObject("o"), nullptr);
    EXPECT_EQ(root.FindObject("a"), nullptr);
    EXPECT_EQ(root.Find("s")->Find("s"), nullptr) << "a string has no members";
}

TEST(JsonReader, AMovedDocumentKeepsItsValues)
{
    // A text short enough to be held inside the string object itself must not be lost when the document moves.
    auto document = ParseJson(R"(["ab", 1])");
    ASSERT_TRUE(document);
    const TJsonDocument moved = std::move(*document);
    ASSERT_TRUE(moved.Root().IsArray());
    EXPECT_EQ(moved.Root().Elements()[0].Text(), "ab");
    EXPECT_EQ(moved.Root().Elements()[1].Text(), "1");
    auto scalar = ParseJson("\"q\"");
    ASSERT_TRUE(scalar);
    // Assigning to an existing document takes a different path from constructing one by move, so
    // it is checked separately.
    TJsonDocument assigned;
    assigned = std::move(*scalar);
    EXPECT_EQ(assigned.Root().Text(), "q");
}

TEST(JsonReader, NestingUpTo512LevelsIsAccepted)
{
    EXPECT_TRUE(ParseJson(Nested(512)));
    EXPECT_FALSE(ParseJson(Nested(513)));
    // Ten million open brackets must be refused at the depth limit; a reader that recursed for
    // each of them would exhaust the stack.
    EXPECT_FALSE(ParseJson(std::string(10'000'000, '[')));
    // The outer bracket makes this 513 levels, one too many.
    EXPECT_FALSE(ParseJson("[" + Nested(512) + ", 1e400]")) << "also when a wide number makes it read twice";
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
        "{} 1e400",
        "[\"\xC3\x28\", 1e400]",
    };
    for (const char* text : refused)
        EXPECT_FALSE(ParseJson(text)) << text;
    // JSON allows a zero byte nowhere, not even where it would end the text.
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes: "{}\0"sv has three bytes, while a plain C string would
    // end after "{}" and be accepted.
    for (const std::string_view zero : {"{}\0{}"sv, "{}\0"sv, "{} \0"sv, "\0{}"sv, "[1\0]"sv, "{\"a\0\": 1}"sv,
                                        "[\"\0\"]"sv, "[1e400]\0x"sv, "[1e400, \"\0\"]"sv})
        EXPECT_FALSE(ParseJson(std::string(zero))) << zero.size() << " bytes";
}

TEST(JsonReader, EveryValueKeepsTheOffsetWhereItBegins)
{
    for (const bool wide : {false, true}) {
        // A number too wide for the reader makes it read the text a second time, with the same offsets.
        const std::string number = wide ? "-1.5e3000" : "-1.5e3";
        const auto document = ParseJson(R"( {"a": [null, true, false, )" + number + R"(, "x\"y", {}, []], "b": "z"})");
        ASSERT_TRUE(document);
        const TJsonValue& root = document->Root();
        EXPECT_EQ(root.Offset(), 1u);
        const auto elements = root.Find("a")->Elements();
        ASSERT_EQ(elements.size(), 7u);
        EXPECT_EQ(root.Find("a")->Offset(), 7u);
        const std::size_t shift = number.size() - 6;
        const std::size_t offsets[] = {8, 14, 20, 27, 35 + shift, 43 + shift, 47 + shift};
        for (std::size_t i = 0; i < elements.size(); ++i)
            EXPECT_EQ(elements[i].Offset(), offsets[i]) << i << (wide ? " wide" : "");
        EXPECT_EQ(root.Find("b")->Offset(), 57 + shift);
    }
}

TEST(JsonReader, ARefusedTextTellsWhereReadingStopped)
{
    const struct {
        std::string Text;
        TTextPosition Stop;
    } cases[] = {
        {"", {1, 1}},        {"{\n  \"a\": [1,\n  ]", {3, 3}},         {"{\"\xC3\xA4\": \"\xC3\x28\"}", {1, 8}},
        {"{}\n {}", {2, 2}}, {"[\"\xE2\x82\xAC\", 1e400, }", {1, 14}},
    };
    for (const auto& c : cases) {
        const TJsonRead read = ReadJson(c.Text);
        EXPECT_FALSE(read.Document) << c.Text;
        EXPECT_EQ(read.Stop, c.Stop) << c.Text << ": " << read.Stop.Line << ":" << read.Stop.Column;
    }
}

TEST(JsonReader, AnyValueMayStandAlone)
{
    for (const char* text : {"\"x\"", "1", "true", "null", "[]", " {} ", "1e400"})
        EXPECT_TRUE(ParseJson(text)) << text;
    // The blanks around the number are not part of its text.
    EXPECT_EQ(ParseJson(" 1e400 ")->Root().Text(), "1e400");
}

}  // namespace
}  // namespace Ledgerwick
