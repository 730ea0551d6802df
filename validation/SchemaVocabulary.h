#pragma once

#include <string>
#include <string_view>

#include "json/Json.h"

namespace Ledgerwick {

/// The value at a dotted path inside a parsed schema, such as "definitions.hash-alg.enum" or
/// "a.b[0].c": a name step takes the first member of that name, "[n]" the element n of an array. nullptr when a
/// step does not lead anywhere or the schema is nullptr.
const TJsonValue* FindSchemaValue(const TJsonValue* aSchema, std::string_view aPath);

/// The array at the path, or nullptr when the path leads elsewhere.
const TJsonValue* FindSchemaArray(const TJsonValue* aSchema, std::string_view aPath);

/// The member text at the path; "" for null, objects, arrays and paths that lead nowhere.
std::string FindSchemaString(const TJsonValue* aSchema, std::string_view aPath);

/// True when one entry of the vocabulary list has exactly this text (case-sensitive).
bool EnumContains(const TJsonValue& aEnum, std::string_view aValue);

/// The list text shown in messages: the first 13 entries joined by ", ", then ", ..." when there are more.
std::string EnumText(const TJsonValue& aEnum);

}  // namespace Ledgerwick
