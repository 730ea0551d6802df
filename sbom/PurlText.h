#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// A name or version as one segment of a package URL: every byte of its UTF-8 other than the ASCII letters,
/// digits, ".", "-", "_", "~" and ":" is written "%XX" with upper-case hex digits ("+" gives "%2B", "ü" gives
/// "%C3%BC"); a text of those characters alone comes back as it is.
std::string PurlSegment(std::string_view aText);

}  // namespace Ledgerwick
