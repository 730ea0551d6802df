#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// Debian's rules for the names the packaging lists; none of these raise.

/// Lower-case letters, digits, "+", "-" and ".", beginning with a letter or digit, two characters at least.
bool IsDebianPackageName(std::string_view aText);

/// Lower-case letters, digits and "-", one character at least.
bool IsDebianArchitecture(std::string_view aText);

/// Begins with a digit (after an optional epoch) and holds letters, digits and ".+~:-".
bool IsDebianVersion(std::string_view aText);

/// Everything but the unreserved characters of RFC 3986 percent-encoded, as a package URL's version must be.
std::string PercentEncodeUnreserved(std::string_view aText);

}  // namespace Ledgerwick
