/*
 * Turns byte offsets in a UTF-8 text into line and column by stepping through it once from the
 * start. A single offset gets a walk of its own; a batch is visited in ascending order, so one
 * walk serves it.
 */
#include "json/TextPosition.h"

#include <algorithm>
#include <numeric>

namespace Ledgerwick {

namespace {

bool IsContinuationByte(char aByte)
{
    return (static_cast<unsigned char>(aByte) & 0xC0) == 0x80;
}

// Walks forward through a text, keeping the position of the byte it stands at.
class TPositionWalk {
public:
    explicit TPositionWalk(std::string_view aText) : FText(aText) {}

    TTextPosition To(std::size_t aOffset)
    {
        const std::size_t end = std::min(aOffset, FText.size());
        for (; FAt < end; ++FAt) {
            const char byte = FText[FAt];
            if (byte == '\n') {
                ++FPosition.Line;
                FPosition.Column = 1;
            } else if (!IsContinuationByte(byte)) {
                ++FPosition.Column;
            }
        }
        return FPosition;
    }

private:
    std::string_view FText;
    std::size_t FAt = 0;
    TTextPosition FPosition;
};

}  // namespace

TTextPosition PositionAt(std::string_view aText, std::size_t aOffset)
{
    return TPositionWalk(aText).To(aOffset);
}

std::vector<TTextPosition> PositionsAt(std::string_view aText, std::span<const std::size_t> aOffsets)
{
    // Sorting indexes instead of offsets lets each result go to its caller's slot: offsets {5, 2}
    // are walked as 2, 5 and stored at 1, 0.
    std::vector<std::size_t> order(aOffsets.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t aLeft, std::size_t aRight) { return aOffsets[aLeft] < aOffsets[aRight]; });
    std::vector<TTextPosition> positions(aOffsets.size());
    TPositionWalk walk(aText);
    for (const std::size_t index : order)
        positions[index] = walk.To(aOffsets[index]);
    return positions;
}

}  // namespace Ledgerwick
