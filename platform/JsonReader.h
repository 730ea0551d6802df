#pragma once

#include <string_view>

#include "platform/Json.h"

namespace Ledgerwick {

/// Deepest nesting of arrays and objects that ParseJson accepts.
inline constexpr int MaxJsonDepth = 512;

/// Parses exactly one JSON value with optional white space around it. Strings are checked as UTF-8. A text the
/// reader refuses (syntax, invalid UTF-8, a second value, nesting deeper than MaxJsonDepth) gives nullptr;
/// nothing is raised.
TJsonValue::Ptr ParseJson(std::string_view aText);

}  // namespace Ledgerwick
