#pragma once

#include <string>

#include "json/Json.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {

/// The layout of every SBOM: lines ending in CR LF, aIndent blanks per nesting level (a negative count gives
/// none), an empty array or object still on two lines, and no line break after the last bracket.
constexpr TJsonLayout SbomTextLayout(int aIndent)
{
    return {"\r\n", aIndent, true, false};
}

/// Renders a tree in the SBOM layout. Only quotation mark, reverse solidus and the control characters are
/// escaped; strings are passed through byte for byte otherwise, so UTF-8 text stays as it is.
std::string FormatJson(const TJsonValue& aRoot, int aIndent);

}  // namespace Ledgerwick
