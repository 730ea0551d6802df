#pragma once

#include <string_view>

#include "validation/SchemaNode.h"

namespace Ledgerwick {

/// True when the text is of the format, as the RFCs that JSON Schema names for them define it:
/// date-time and date of RFC 3339 (a "T" or "t" between them, "Z" or an offset, a leap second allowed, the days
/// of each month), idn-email of RFC 6531 (a dot-atom or quoted local part, "@", a domain or an address
/// literal, letters beyond ASCII in both), iri-reference of RFC 3987 and uri of RFC 3986 (an absolute URI: a
/// scheme, then characters of the URI grammar, "%" only before two hexadecimal digits). sfNone takes every text.
bool MatchesFormat(TSchemaFormat aFormat, std::string_view aText);

/// The name of the format as the schema writes it ("date-time").
const char* FormatName(TSchemaFormat aFormat);

}  // namespace Ledgerwick
