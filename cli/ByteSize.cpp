/*
 * Reads a size such as "4K" by turning its suffix into a left shift of 10, 20 or 30 bits, or 0
 * without one.
 */
#include "cli/ByteSize.h"

#include <charconv>
#include <limits>

namespace Ledgerwick {

std::optional<std::uint64_t> ParseByteSize(std::string_view aText)
{
    unsigned shift = 0;
    if (!aText.empty()) {
        switch (aText.back()) {
        case 'K':
        case 'k':
            shift = 10;
            break;
        case 'M':
        case 'm':
            shift = 20;
            break;
        case 'G':
        case 'g':
            shift = 30;
            break;
        default:
            break;
        }
    }
    const std::string_view digits = shift == 0 ? aText : aText.substr(0, aText.size() - 1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Comparing with the shifted maximum finds an overflow before bits are lost: with G the
    // largest number accepted is 17179869183, so "17179869184G" is refused. The end test refuses
    // leftovers such as "1x".
    if (error != std::errc() || end != digits.data() + digits.size() ||
        value > (std::numeric_limits<std::uint64_t>::max() >> shift))
        return std::nullopt;
    return value << shift;
}

}  // namespace Ledgerwick
