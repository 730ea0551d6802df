#pragma once

#include <string>
#include <string_view>

#include "platform/Json.h"

namespace Ledgerwick {

enum class TJsonLayout {
    jlCompact,  ///< no white space at all
    jlIndented  ///< one member or element a line, two spaces deeper per level, a final line feed
};

/// Appends a string in quotation marks, escaping exactly the quotation mark, the reverse solidus and the
/// characters below U+0020 (\b \t \n \f \r by name, the others as \u00XX with upper-case digits); every
/// other byte, UTF-8 sequences included, is written as it is.
void AppendJsonString(std::string& aOut, std::string_view aText);

/// The JSON text of a value: members in model order (repeated names included), numbers with their literal text,
/// strings with the escapes JSON requires (quotation mark, backslash, control characters) and every other byte as
/// it is, so strings must hold UTF-8 for the text to be read back.
std::string WriteJsonText(const TJsonValue& aValue, TJsonLayout aLayout);

}  // namespace Ledgerwick
