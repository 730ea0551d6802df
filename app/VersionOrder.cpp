/*
 * Splits both texts at their dots and compares the parts pairwise as numbers, falling back to text
 * order when neither is numeric. The parts are views into the caller's text, so they must not
 * outlive it.
 */
#include "app/VersionOrder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// The parts as digit strings without leading zeros, so that parts of any length compare without overflow;
// nothing when the text is not a dotted row of numbers.
std::optional<std::vector<std::string_view>> NumericParts(std::string_view aText)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(aText.find('.', start), aText.size());
        std::string_view part = aText.substr(start, end - start);
        // An empty part rejects the whole text, so "", "1..2" and "2.5." all count as not numeric.
        if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        // The last digit stays, so "007" becomes "7" and "000" becomes "0".
        while (part.size() > 1 && part.front() == '0')
            part.remove_prefix(1);
        parts.push_back(part);
        if (end == aText.size())
            return parts;
        start = end + 1;
    }
}

int CompareNumbers(std::string_view aLeft, std::string_view aRight)
{
    // Without leading zeros the longer number is the larger: "10" follows "9", although text order
    // says otherwise.
    if (aLeft.size() != aRight.size())
        return aLeft.size() < aRight.size() ? -1 : 1;
    return aLeft.compare(aRight);
}

}  // namespace

int CompareVersions(std::string_view aLeft, std::string_view aRight)
{
    const auto left = NumericParts(aLeft);
    const auto right = NumericParts(aRight);
    if (left && right) {
        for (std::size_t i = 0; i < left->size() && i < right->size(); ++i) {
            if (const int order = CompareNumbers((*left)[i], (*right)[i]); order != 0)
                return order;
        }
        // All shared parts are equal here, so "2.5" comes before "2.5.0".
        return left->size() == right->size() ? 0 : (left->size() < right->size() ? -1 : 1);
    }
    if (left || right)
        return left ? -1 : 1;
    return CompareTextAscii(aLeft, aRight);
}

}  // namespace Ledgerwick
