#pragma once

#include <cstddef>
#include <string_view>

namespace Ledgerwick {

/// The end of the number that the JSON grammar reads at aStart (an optional minus, an integer without leading
/// zeros, an optional fraction, an optional exponent), whatever its magnitude; aStart itself when no number
/// starts there.
std::size_t ScanJsonNumber(std::string_view aText, std::size_t aStart);

/// True when the whole text is one number of the JSON grammar.
bool IsJsonNumber(std::string_view aText);

}  // namespace Ledgerwick
