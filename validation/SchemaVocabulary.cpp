/*
 * Finds values in a parsed schema by a dotted path, and searches or lists its enum arrays.
 * FindSchemaValue walks the path step by step through NameStep and IndexStep, and the array and
 * string finders narrow its result by kind. A step that fails gives nullptr, which ends the walk.
 */
#include "validation/SchemaVocabulary.h"

#include <algorithm>
#include <charconv>

namespace Ledgerwick {

namespace {

constexpr std::size_t MaxListedEntries = 13;

// The kind is tested first, so that a name step into an array or a scalar ends the walk instead of
// asking it for a member.
const TJsonValue* NameStep(const TJsonValue* aValue, std::string_view aName)
{
    return aValue->IsObject() ? aValue->Find(aName) : nullptr;
}

const TJsonValue* IndexStep(const TJsonValue* aValue, std::string_view aDigits)
{
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(aDigits.data(), aDigits.data() + aDigits.size(), index);
    // The digits must be read to their end: "0" is an index, while "", "1x" and "-1" are refused,
    // as is an index past the last element.
    if (error != std::errc() || end != aDigits.data() + aDigits.size() || !aValue->IsArray() ||
        index >= aValue->Elements().size())
        return nullptr;
    return &aValue->Elements()[index];
}

}  // namespace

const TJsonValue* FindSchemaValue(const TJsonValue* aSchema, std::string_view aPath)
{
    const TJsonValue* value = aSchema;
    std::size_t pos = 0;
    // For "a.b[0].c" pos goes 0, 1, 3, 6, 8 through the steps a, b, [0] and c. An empty path never
    // enters the loop and gives the schema itself.
    while (value != nullptr && pos < aPath.size()) {
        if (aPath[pos] == '[') {
            const std::size_t close = aPath.find(']', pos);
            if (close == std::string_view::npos)
                return nullptr;
            value = IndexStep(value, aPath.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else {
            if (aPath[pos] == '.')
                ++pos;
            const std::size_t end = std::min(aPath.find_first_of(".[", pos), aPath.size());
            value = NameStep(value, aPath.substr(pos, end - pos));
            pos = end;
        }
    }
    return value;
}

const TJsonValue* FindSchemaArray(const TJsonValue* aSchema, std::string_view aPath)
{
    const TJsonValue* value = FindSchemaValue(aSchema, aPath);
    return value != nullptr && value->IsArray() ? value : nullptr;
}

std::string FindSchemaString(const TJsonValue* aSchema, std::string_view aPath)
{
    const TJsonValue* value = FindSchemaValue(aSchema, aPath);
    return value != nullptr ? std::string(value->MemberText().value_or(std::string_view())) : std::string();
}

bool EnumContains(const TJsonValue& aEnum, std::string_view aValue)
{
    const auto entries = aEnum.Elements();
    return std::any_of(entries.begin(), entries.end(),
                       [aValue](const TJsonValue& aEntry) { return aEntry.ElementText() == aValue; });
}

std::string EnumText(const TJsonValue& aEnum)
{
    const auto entries = aEnum.Elements();
    std::string text;
    for (std::size_t i = 0; i < entries.size() && i < MaxListedEntries; ++i) {
        if (i > 0)
            text += ", ";
        text += entries[i].ElementText();
    }
    // With exactly 13 entries nothing is added; a 14th is not shown but brings the ", ...".
    if (entries.size() > MaxListedEntries)
        text += ", ...";
    return text;
}

}  // namespace Ledgerwick
