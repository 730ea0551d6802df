#pragma once

#include <string_view>

namespace Ledgerwick {

/// Orders version texts as versions: those made of numbers separated by dots ("2.5", "37.0.57242.3601") part by
/// part as numbers, a shorter one before a longer one it begins; every other text after them, by text with
/// ASCII letters folded. Answers a negative number, 0 or a positive one as aLeft comes before, with or after
/// aRight.
int CompareVersions(std::string_view aLeft, std::string_view aRight);

}  // namespace Ledgerwick
