#pragma once

#include <array>
#include <string>

namespace Ledgerwick {

using TUuidBytes = std::array<unsigned char, 16>;

/// The 36-character form (8-4-4-4-12 lower-case hexadecimal digits, no braces) of a version 4 UUID made from
/// 16 random bytes: the version and variant bits are set, the other 122 bits are taken as they are.
std::string FormatRandomUuid(TUuidBytes aBytes);

/// A new version 4 UUID from the operating system's random source, as FormatRandomUuid writes it. Raises
/// Exception when the system gives no random bytes.
std::string NewRandomUuid();

}  // namespace Ledgerwick
