/*
 * Parses JSON texts and checks what WriteJsonText makes of them in both layouts. The compact cases
 * compare exact text, while the indented case also reads its output back to show that only the
 * layout has changed.
 */
#include <gtest/gtest.h>

#include "platform/JsonReader.h"
#include "platform/JsonWrite.h"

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
    };
    for (const auto& c : cases) {
        const auto value = ParseJson(c.Input);
        ASSERT_TRUE(value) << c.Input;
        EXPECT_EQ(WriteJsonText(*value, TJsonLayout::jlCompact), c.Compact) << c.Input;
    }
}

TEST(WriteJsonText, IndentedTextReadsBackToTheSameDocument)
{
    // The empty object and the empty array are there because they stay closed on one line even
    // when indented.
    const auto value = ParseJson(R"({"a": {"b": [1, {"c": "d"}], "e": {}}, "f": []})");
    ASSERT_TRUE(value);
    const std::string indented = WriteJsonText(*value, TJsonLayout::jlIndented);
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
    // Comparing the compact forms ignores white space but still notices a changed order, name or
    // literal.
    EXPECT_EQ(WriteJsonText(*reread, TJsonLayout::jlCompact), WriteJsonText(*value, TJsonLayout::jlCompact));
}

}  // namespace
}  // namespace Ledgerwick
