#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// A schema's pattern, an ECMA-262 regular expression with the "u" flag, written for the PCRE2 engine in UTF
/// mode: "." takes any code point but ECMA-262's four line terminators (LF, CR, U+2028, U+2029), where the
/// engine's own would also refuse VT, FF and NEL; "\s" and "\S" take ECMA-262's white space and line terminators,
/// which include U+FEFF and leave out NEL. Everything else is passed on as it is.
std::string PcrePatternOf(std::string_view aPattern);

}  // namespace Ledgerwick
