/*
 * Finds the end of a JSON number by moving one position over sign, integer, fraction and exponent,
 * where a fraction or exponent that begins but lacks its digits fails the whole scan.
 */
#include "json/JsonNumber.h"

namespace Ledgerwick {

namespace {

bool IsDigit(char aChar)
{
    return aChar >= '0' && aChar <= '9';
}

// The end of the run of digits at aPos.
std::size_t SkipDigits(std::string_view aText, std::size_t aPos)
{
    while (aPos < aText.size() && IsDigit(aText[aPos]))
        ++aPos;
    return aPos;
}

}  // namespace

std::size_t ScanJsonNumber(std::string_view aText, std::size_t aStart)
{
    std::size_t pos = aStart;
    if (pos < aText.size() && aText[pos] == '-')
        ++pos;
    if (pos >= aText.size() || !IsDigit(aText[pos]))
        return aStart;
    // A leading zero closes the integer part, so "012" ends at 1 and is no number as a whole text.
    pos = aText[pos] == '0' ? pos + 1 : SkipDigits(aText, pos);
    if (pos < aText.size() && aText[pos] == '.') {
        const std::size_t digits = SkipDigits(aText, pos + 1);
        if (digits == pos + 1)
            return aStart;
        pos = digits;
    }
    if (pos < aText.size() && (aText[pos] == 'e' || aText[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < aText.size() && (aText[exponent] == '+' || aText[exponent] == '-'))
            ++exponent;
        const std::size_t digits = SkipDigits(aText, exponent);
        if (digits == exponent)
            return aStart;
        pos = digits;
    }
    return pos;
}

bool IsJsonNumber(std::string_view aText)
{
    // The scan of an empty text returns 0, which equals its size, so emptiness has to be ruled out
    // first.
    return !aText.empty() && ScanJsonNumber(aText, 0) == aText.size();
}

}  // namespace Ledgerwick
