#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// A place in a text as an editor shows it: lines end at line feeds (a carriage return before one belongs to the
/// break), columns count Unicode code points; both begin at 1.
struct TTextPosition {
    std::size_t Line = 1;
    std::size_t Column = 1;

    bool operator==(const TTextPosition&) const = default;
};

/// The position of the byte at aOffset of a UTF-8 text; an offset past the end gives the position after it.
TTextPosition PositionAt(std::string_view aText, std::size_t aOffset);

/// The positions of many offsets, in the order given, from one pass over the text however many there are.
std::vector<TTextPosition> PositionsAt(std::string_view aText, std::span<const std::size_t> aOffsets);

}  // namespace Ledgerwick
