#pragma once

#include <optional>
#include <string>

#include "json/Json.h"

namespace Ledgerwick {

/// The CycloneDX versions 1.2 to 1.7, whose schemas the program carries, by their minor number.
inline constexpr int FirstKnownMinor = 2;
inline constexpr int LastKnownMinor = 7;

/// The minor number of the version a document declares: its "specVersion" when that is a string that is exactly
/// one of "1.2" to "1.7"; none for anything else.
std::optional<int> DeclaredMinor(const TJsonValue& aRoot);

/// "1.2, 1.3, 1.4, 1.5, 1.6, 1.7".
std::string KnownVersionsText();

}  // namespace Ledgerwick
