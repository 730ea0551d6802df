#include "platform/Text.h"

#include <charconv>

namespace Ledgerwick {

std::string Trim(std::string_view aText)
{
    size_t first = 0;
    size_t last = aText.size();
    // Without the cast, UTF-8 bytes from 0x80 on would be negative where char is signed, and would
    // be trimmed as blanks.
    while (first < last && static_cast<unsigned char>(aText[first]) <= 0x20)
        ++first;
    while (last > first && static_cast<unsigned char>(aText[last - 1]) <= 0x20)
        --last;
    return std::string(aText.substr(first, last - first));
}

char AsciiLowerChar(char aChar)
{
    return (aChar >= 'A' && aChar <= 'Z') ? static_cast<char>(aChar - 'A' + 'a') : aChar;
}

std::string AsciiLower(std::string_view aText)
{
    std::string result(aText);
    for (char& c : result)
        c = AsciiLowerChar(c);
    return result;
}

bool SameTextAscii(std::string_view aLeft, std::string_view aRight)
{
    return CompareTextAscii(aLeft, aRight) == 0;
}

int CompareTextAscii(std::string_view aLeft, std::string_view aRight)
{
    const size_t n = std::min(aLeft.size(), aRight.size());
    for (size_t i = 0; i < n; ++i) {
        const auto l = static_cast<unsigned char>(AsciiLowerChar(aLeft[i]));
        const auto r = static_cast<unsigned char>(AsciiLowerChar(aRight[i]));
        if (l != r)
            return l < r ? -1 : 1;
    }
    // With the common part equal, the shorter text sorts first.
    if (aLeft.size() == aRight.size())
        return 0;
    return aLeft.size() < aRight.size() ? -1 : 1;
}

bool ContainsTextAscii(std::string_view aText, std::string_view aPart)
{
    return AsciiLower(aText).find(AsciiLower(aPart)) != std::string::npos;
}

bool EndsWith(std::string_view aText, std::string_view aSuffix)
{
    // The size check comes first because the subtraction would wrap around for a suffix longer
    // than the text.
    return aText.size() >= aSuffix.size() && aText.substr(aText.size() - aSuffix.size()) == aSuffix;
}

bool StartsWith(std::string_view aText, std::string_view aPrefix)
{
    return aText.substr(0, aPrefix.size()) == aPrefix;
}

bool TryParseInt32(std::string_view aText, int& aValue)
{
    std::string_view digits = aText;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    // from_chars takes a minus but no plus, so the plus was removed above; this keeps "+-5" from
    // passing as -5. aValue is left alone on failure.
    if (digits.empty() || (digits.size() < aText.size() && digits.front() == '-'))
        return false;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    aValue = value;
    return true;
}

std::string CutToCharacters(std::string_view aText, std::size_t aMaxCharacters)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so a cut falls where a new one starts:
        // "abc" cut to 2 gives "ab…", to 3 stays whole.
        if ((static_cast<unsigned char>(aText[i]) & 0xC0) == 0x80)
            continue;
        if (characters == aMaxCharacters)
            return std::string(aText.substr(0, i)) + "\xE2\x80\xA6";
        ++characters;
    }
    return std::string(aText);
}

std::string PercentEncode(std::string_view aText, bool (*aKeeps)(unsigned char))
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(aText.size());
    for (const char c : aText) {
        const auto byte = static_cast<unsigned char>(c);
        if (aKeeps(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace Ledgerwick
