/*
 * Checks, repairs and converts text so that it can be handled as UTF-8. SequenceLength holds the
 * rules for a well-formed sequence, and both the validity check and the two replacing functions
 * step through the bytes with it. The UTF-16 conversions build their output with AppendUtf8.
 * DecodeText ties these together: it finds the byte-order mark, cuts it off and lets DecodeAs
 * choose the conversion. No state is kept between calls, so a caller that decodes UTF-8 in pieces
 * has to cut them with Utf8PieceLength.
 */
#include "platform/Encoding.h"

#include <cstdint>
#include <cstring>

namespace Ledgerwick {

namespace {

// Most text is ASCII: eight bytes at a time are let through while none of them has its high bit set.
bool HasNonAscii(const char* aBytes)
{
    // The caller must have eight readable bytes here. Copying with memcpy allows any alignment,
    // and the machine's byte order does not matter because the mask tests the same bit in each
    // byte.
    std::uint64_t word;
    std::memcpy(&word, aBytes, sizeof word);
    return (word & 0x8080808080808080ULL) != 0;
}

// The length of the well-formed UTF-8 sequence at the offset, 0 when the bytes there do not start one.
std::size_t SequenceLength(std::string_view aBytes, std::size_t aOffset)
{
    const auto b = static_cast<unsigned char>(aBytes[aOffset]);
    if (b < 0x80)
        return 1;
    std::size_t length;
    char32_t cp;
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    // The offset lies inside the bytes, so the subtraction cannot wrap; a sequence cut off by the
    // end counts as malformed.
    if (aBytes.size() - aOffset < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(aBytes[aOffset + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 gives 0 (overlong), ED A0 80 gives
    // U+D800 (a surrogate) and F4 90 80 80 gives 0x110000, above the last code point.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

// The bytes with every byte that is not part of a well-formed sequence replaced by what aReplace appends.
template <typename TReplace> std::string ReplaceInvalid(std::string_view aBytes, TReplace aReplace)
{
    std::string out;
    out.reserve(aBytes.size());
    for (std::size_t i = 0; i < aBytes.size();) {
        const std::size_t length = SequenceLength(aBytes, i);
        if (length == 0) {
            aReplace(out, static_cast<unsigned char>(aBytes[i]));
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // kept: E2 41 gives one replacement and then "A".
            ++i;
        } else {
            out.append(aBytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace

bool IsValidUtf8(std::string_view aBytes)
{
    for (std::size_t i = 0; i < aBytes.size();) {
        if (aBytes.size() - i >= 8 && !HasNonAscii(aBytes.data() + i)) {
            i += 8;
            continue;
        }
        const std::size_t length = SequenceLength(aBytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string Utf8WithReplacements(std::string_view aBytes)
{
    return ReplaceInvalid(aBytes, [](std::string& aOut, unsigned char) { AppendUtf8(aOut, 0xFFFD); });
}

std::string EscapeInvalidUtf8(std::string_view aBytes)
{
    return ReplaceInvalid(aBytes, [](std::string& aOut, unsigned char aByte) {
        static constexpr char digits[] = "0123456789abcdef";
        aOut += "\\x";
        aOut += digits[aByte >> 4];
        aOut += digits[aByte & 0xF];
    });
}

void AppendUtf8(std::string& aOut, char32_t aCodePoint)
{
    if (aCodePoint < 0x80) {
        aOut += static_cast<char>(aCodePoint);
    } else if (aCodePoint < 0x800) {
        aOut += static_cast<char>(0xC0 | (aCodePoint >> 6));
        aOut += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    } else if (aCodePoint < 0x10000) {
        aOut += static_cast<char>(0xE0 | (aCodePoint >> 12));
        aOut += static_cast<char>(0x80 | ((aCodePoint >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    } else {
        aOut += static_cast<char>(0xF0 | (aCodePoint >> 18));
        aOut += static_cast<char>(0x80 | ((aCodePoint >> 12) & 0x3F));
        aOut += static_cast<char>(0x80 | ((aCodePoint >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    }
}

std::size_t Utf8PieceLength(std::string_view aBytes)
{
    // A sequence cut by the end starts with one of the last three bytes; an earlier start is followed by a byte
    // that is no continuation, so it is refused alike whether the bytes after it are there or not.
    for (std::size_t back = 1; back <= 3 && back <= aBytes.size(); ++back) {
        const auto b = static_cast<unsigned char>(aBytes[aBytes.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        // For "a" E2 82, the lead E2 is found at back = 2 and needs three bytes, so the result is
        // 1 and both bytes wait for the next piece.
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? aBytes.size() - back : aBytes.size();
    }
    // Reached for empty input or when only continuation bytes were seen: they end a four-byte
    // character or are malformed, so nothing is held back.
    return aBytes.size();
}

std::string Utf16ToUtf8(std::u16string_view aUnits)
{
    std::string out;
    out.reserve(aUnits.size());
    for (size_t i = 0; i < aUnits.size(); ++i) {
        const char16_t unit = aUnits[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < aUnits.size() && aUnits[i + 1] >= 0xDC00 &&
            aUnits[i + 1] <= 0xDFFF) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            // The low unit is then skipped, or it would be replaced as unpaired.
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(aUnits[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::string_view aBytes, bool aBigEndian)
{
    std::u16string units;
    units.reserve(aBytes.size() / 2);
    for (size_t i = 0; i + 1 < aBytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(aBytes[i]);
        const auto b1 = static_cast<unsigned char>(aBytes[i + 1]);
        units += aBigEndian ? char16_t((b0 << 8) | b1) : char16_t((b1 << 8) | b0);
    }
    return Utf16ToUtf8(units);
}

TByteOrderMark FindByteOrderMark(std::string_view aBytes)
{
    if (aBytes.starts_with("\xEF\xBB\xBF"))
        return {TTextEncoding::teUtf8, 3};
    if (aBytes.starts_with("\xFF\xFE"))
        return {TTextEncoding::teUtf16Le, 2};
    if (aBytes.starts_with("\xFE\xFF"))
        return {TTextEncoding::teUtf16Be, 2};
    return {};
}

std::string DecodeAs(std::string_view aBytes, TTextEncoding aEncoding)
{
    switch (aEncoding) {
    case TTextEncoding::teUtf8:
        return Utf8WithReplacements(aBytes);
    case TTextEncoding::teUtf16Le:
        return Utf16ToUtf8(aBytes, false);
    case TTextEncoding::teUtf16Be:
        return Utf16ToUtf8(aBytes, true);
    case TTextEncoding::teUnmarked:
        break;
    }
    return IsValidUtf8(aBytes) ? std::string(aBytes) : AnsiToUtf8(aBytes);
}

std::string DecodeText(std::string_view aBytes)
{
    const TByteOrderMark mark = FindByteOrderMark(aBytes);
    return DecodeAs(aBytes.substr(mark.Length), mark.Encoding);
}

std::string DecodeText(std::string&& aBytes)
{
    // A marked text must lose its mark and an invalid one must be converted, so only the remaining
    // case can hand over its buffer. The explicit view below selects the other overload.
    if (FindByteOrderMark(aBytes).Encoding == TTextEncoding::teUnmarked && IsValidUtf8(aBytes))
        return std::move(aBytes);
    return DecodeText(std::string_view(aBytes));
}

}  // namespace Ledgerwick
