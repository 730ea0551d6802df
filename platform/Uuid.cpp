/*
 * Turns 16 bytes into UUID text, with dashes before bytes 4, 6, 8 and 10.
 */
#include "platform/Uuid.h"

namespace Ledgerwick {

std::string FormatRandomUuid(TUuidBytes aBytes)
{
    // The version goes into the high four bits, the variant into the top two of byte 8: 0xFF
    // becomes 0x4F and 0xBF.
    aBytes[6] = static_cast<unsigned char>((aBytes[6] & 0x0F) | 0x40);
    aBytes[8] = static_cast<unsigned char>((aBytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < aBytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[aBytes[i] >> 4];
        text += digits[aBytes[i] & 0x0F];
    }
    return text;
}

}  // namespace Ledgerwick
