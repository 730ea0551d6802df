#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"
#include "platform/JsonReader.h"
#include "sbom/Ledgerwick.JsonText.h"

namespace Ledgerwick {
namespace {

using Ptr = TJsonValue::Ptr;

Ptr Str(std::string aText)
{
    return TJsonValue::MakeString(std::move(aText));
}

std::string Render(const std::string& aText)
{
    auto root = TJsonValue::MakeObject();
    root->AddMember("s", Str(aText));
    const std::string text = FormatJson(*root, 2);
    const std::string head = "{\r\n  \"s\": \"";
    const std::string tail = "\"\r\n}";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

TEST(FormatJson, NestedContainersOpenOnTheirKeyLineAndCloseAtItsIndentation)
{
    auto root = TJsonValue::MakeObject();
    root->AddMember("version", TJsonValue::MakeNumber("1"));
    auto& metadata = root->AddMember("metadata", TJsonValue::MakeObject());
    auto& lifecycles = metadata.AddMember("lifecycles", TJsonValue::MakeArray());
    lifecycles.Add(TJsonValue::MakeObject()).AddMember("phase", Str("post-build"));
    auto& list = root->AddMember("list", TJsonValue::MakeArray());
    list.Add(Str("a"));
    list.Add(TJsonValue::MakeArray()).Add(TJsonValue::MakeNumber("-1.50e3"));
    list.Add(TJsonValue::MakeBool(true));
    list.Add(TJsonValue::MakeBool(false));
    list.Add(TJsonValue::MakeNull());

    EXPECT_EQ(FormatJson(*root, 2), "{\r\n"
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
    auto root = TJsonValue::MakeObject();
    root->AddMember("components", TJsonValue::MakeArray());
    auto& deps = root->AddMember("dependencies", TJsonValue::MakeArray());
    auto& entry = deps.Add(TJsonValue::MakeObject());
    entry.AddMember("dependsOn", TJsonValue::MakeArray());
    entry.AddMember("extra", TJsonValue::MakeObject());
    deps.Add(TJsonValue::MakeArray());

    EXPECT_EQ(FormatJson(*root, 2), "{\r\n"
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
    EXPECT_EQ(FormatJson(*TJsonValue::MakeObject(), 2), "{\r\n}");
    EXPECT_EQ(FormatJson(*TJsonValue::MakeArray(), 2), "[\r\n]");
}

TEST(FormatJson, IndentationIsTheNumberOfBlanksPerLevel)
{
    auto root = TJsonValue::MakeArray();
    root->Add(TJsonValue::MakeArray()).Add(TJsonValue::MakeNumber("1"));
    EXPECT_EQ(FormatJson(*root, 4), "[\r\n    [\r\n        1\r\n    ]\r\n]");
    EXPECT_EQ(FormatJson(*root, 0), "[\r\n[\r\n1\r\n]\r\n]");
    EXPECT_EQ(FormatJson(*root, -3), "[\r\n[\r\n1\r\n]\r\n]");
}

TEST(FormatJson, RepeatedKeysKeepTheirOrderAndKeysAreEscapedLikeValues)
{
    auto root = TJsonValue::MakeObject();
    root->AddMember("b", Str("1"));
    root->AddMember("a\"\t", Str("2"));
    root->AddMember("b", Str("3"));
    EXPECT_EQ(FormatJson(*root, 1), "{\r\n \"b\": \"1\",\r\n \"a\\\"\\t\": \"2\",\r\n \"b\": \"3\"\r\n}");
}

TEST(FormatJson, OnlyQuotationMarkReverseSolidusAndControlCharactersAreEscaped)
{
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
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.Text), c.Written) << "text of " << c.Text.size() << " bytes";
}

TEST(FormatJson, EveryCharacterReadsBackAsItWasWritten)
{
    std::string all;
    for (int c = 0; c < 0x80; ++c)
        all += static_cast<char>(c);
    all += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    auto root = TJsonValue::MakeObject();
    root->AddMember(all, Str(all));
    const auto back = ParseJson(FormatJson(*root, 2));
    ASSERT_TRUE(back && back->IsObject());
    ASSERT_EQ(back->Members().size(), 1u);
    EXPECT_EQ(back->Members()[0].Name, all);
    EXPECT_EQ(back->Members()[0].Value->Text(), all);
}

TEST(FormatJson, ADeepTreeRendersWithoutExhaustingTheStack)
{
    constexpr int depth = 200'000;
    auto root = TJsonValue::MakeArray();
    TJsonValue* node = root.get();
    for (int i = 0; i < depth; ++i)
        node = &node->Add(TJsonValue::MakeArray());
    const std::string text = FormatJson(*root, 0);
    EXPECT_EQ(text.size(), static_cast<std::size_t>(depth + 1) * 6 - 2);
    EXPECT_EQ(text.substr(text.size() - 3), "\r\n]");
}

}  // namespace
}  // namespace Ledgerwick
