/*
 * Names JSON kinds for messages, turns scalar values into text and looks up an object's members by
 * name. The typed lookups all go through Find and then test the kind of what it returns, so a
 * missing member and one of the wrong kind give the same answer.
 */
#include "json/Json.h"

namespace Ledgerwick {

// True and false share one name; whatever no case lists is called an object.
const char* JsonKindName(TJsonKind aKind)
{
    switch (aKind) {
    case TJsonKind::jkNull:
        return "null";
    case TJsonKind::jkFalse:
    case TJsonKind::jkTrue:
        return "a boolean";
    case TJsonKind::jkNumber:
        return "a number";
    case TJsonKind::jkString:
        return "a string";
    case TJsonKind::jkArray:
        return "an array";
    default:
        return "an object";
    }
}

std::optional<std::string_view> TJsonValue::MemberText() const
{
    switch (Kind()) {
    case TJsonKind::jkString:
    case TJsonKind::jkNumber:
        return Text();
    case TJsonKind::jkTrue:
        return "true";
    case TJsonKind::jkFalse:
        return "false";
    case TJsonKind::jkNull:
        // Null counts as present but empty, unlike an array or object, which has no text at all.
        return std::string_view();
    default:
        return std::nullopt;
    }
}

// Differs from MemberText in two results: null reads "null", and an array or object gives an empty
// text.
std::string_view TJsonValue::ElementText() const
{
    if (Kind() == TJsonKind::jkNull)
        return "null";
    return MemberText().value_or(std::string_view());
}

const TJsonValue* TJsonValue::Find(std::string_view aName) const
{
    // Names of one object often share their length; the first byte tells most of them apart before the
    // comparison of the whole.
    for (const TJsonMember& member : Members()) {
        const std::string_view name = member.Name();
        // Equal sizes make the test of name.empty() cover aName too, so neither [0] reads an empty
        // view.
        if (name.size() == aName.size() && (name.empty() || name[0] == aName[0]) && name == aName)
            return &member.Value();
    }
    return nullptr;
}

const TJsonValue* TJsonValue::FindArray(std::string_view aName) const
{
    const TJsonValue* member = Find(aName);
    return member != nullptr && member->IsArray() ? member : nullptr;
}

const TJsonValue* TJsonValue::FindObject(std::string_view aName) const
{
    const TJsonValue* member = Find(aName);
    return member != nullptr && member->IsObject() ? member : nullptr;
}

// A member holding null yields an empty text, so only an absent member, array or object yields
// nullopt.
std::optional<std::string_view> TJsonValue::FindText(std::string_view aName) const
{
    const TJsonValue* member = Find(aName);
    return member != nullptr ? member->MemberText() : std::nullopt;
}

TJsonDocument::TJsonDocument() = default;
TJsonDocument::~TJsonDocument() = default;
TJsonDocument::TJsonDocument(TJsonDocument&&) noexcept = default;
TJsonDocument& TJsonDocument::operator=(TJsonDocument&&) noexcept = default;

}  // namespace Ledgerwick
