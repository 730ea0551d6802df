/*
 * Keeps a text on one line by writing its control characters as backslash escapes, after invalid
 * UTF-8 has been dealt with.
 */
#include "cli/LogText.h"

#include "platform/Encoding.h"

namespace Ledgerwick {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Works from the highest digit down: 0x1b with two digits gives "1" at shift 4, then "b" at shift
// 0.
void AppendHex(std::string& aOut, unsigned aValue, int aDigits)
{
    for (int shift = 4 * (aDigits - 1); shift >= 0; shift -= 4)
        aOut += HexDigits[(aValue >> shift) & 0xF];
}

}  // namespace

std::string EscapeLogText(std::string_view aText)
{
    const std::string text = EscapeInvalidUtf8(aText);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 on would be negative and pass for control
        // characters below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            AppendHex(out, byte, 2);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F, whose second byte is the code point; after EscapeInvalidUtf8 a 0xC2 always
            // starts a well-formed pair.
            out += "\\u00";
            AppendHex(out, static_cast<unsigned char>(text[i + 1]), 2);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace Ledgerwick
