#pragma once

#include <optional>
#include <string_view>

#include "platform/Json.h"

namespace Ledgerwick {

/// The member text of a member of an object: a string's text, a number's literal, "true" or "false", and ""
/// for null. An object, an array or an absent member has none. When a name repeats, the first one counts.
std::optional<std::string_view> MemberText(const TJsonValue& aObject, std::string_view aName);

/// True when the text is missing or empty, the usual test of a required value.
inline bool MissingOrEmpty(const std::optional<std::string_view>& aText)
{
    return !aText || aText->empty();
}

/// The member of that name when it is an array, or nullptr.
const TJsonValue* ArrayMember(const TJsonValue& aObject, std::string_view aName);

/// The member of that name when it is an object, or nullptr.
const TJsonValue* ObjectMember(const TJsonValue& aObject, std::string_view aName);

/// The text of an array element: a string's text, a number's literal, "true", "false" or "null", and "" for an
/// object or an array.
std::string_view ElementText(const TJsonValue& aElement);

}  // namespace Ledgerwick
