#pragma once

#include <string>

#include "platform/Json.h"

namespace Ledgerwick {

/// Renders a tree as indented JSON text: aIndent blanks per nesting level (a negative count gives none), lines
/// ending in CR LF, an empty array or object still on two lines, only quotation mark, reverse solidus and the
/// control characters escaped, and no line break after the last bracket. Strings are passed through byte for
/// byte otherwise, so UTF-8 text stays as it is.
std::string FormatJson(const TJsonValue& aRoot, int aIndent);

}  // namespace Ledgerwick
