/*
 * Reads JSON values as text and picks members by kind, keeping "has no text" apart from "has empty
 * text". MemberText settles absent, container and null members itself and leaves the other scalars
 * to ElementText.
 */
#include "validation/MemberText.h"

namespace Ledgerwick {

std::optional<std::string_view> MemberText(const TJsonValue& aObject, std::string_view aName)
{
    const TJsonValue* member = aObject.Find(aName);
    if (member == nullptr || member->IsArray() || member->IsObject())
        return std::nullopt;
    // Null must be caught before ElementText, which would give "null". Here it counts as present
    // but empty, so MissingOrEmpty is true for it.
    if (member->IsNull())
        return std::string_view();
    return ElementText(*member);
}

const TJsonValue* ArrayMember(const TJsonValue& aObject, std::string_view aName)
{
    const TJsonValue* member = aObject.Find(aName);
    return member != nullptr && member->IsArray() ? member : nullptr;
}

const TJsonValue* ObjectMember(const TJsonValue& aObject, std::string_view aName)
{
    const TJsonValue* member = aObject.Find(aName);
    return member != nullptr && member->IsObject() ? member : nullptr;
}

std::string_view ElementText(const TJsonValue& aElement)
{
    switch (aElement.Kind()) {
    case TJsonKind::jkString:
    case TJsonKind::jkNumber:
        return aElement.Text();
    case TJsonKind::jkTrue:
        return "true";
    case TJsonKind::jkFalse:
        return "false";
    case TJsonKind::jkNull:
        return "null";
    default:
        return {};
    }
}

}  // namespace Ledgerwick
