#include "sbom/PurlText.h"

namespace Ledgerwick {

namespace {

bool TakenAsItIs(unsigned char aByte)
{
    return (aByte >= 'a' && aByte <= 'z') || (aByte >= 'A' && aByte <= 'Z') || (aByte >= '0' && aByte <= '9') ||
           aByte == '.' || aByte == '-' || aByte == '_' || aByte == '~' || aByte == ':';
}

}  // namespace

std::string PurlSegment(std::string_view aText)
{
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string segment;
    segment.reserve(aText.size());
    for (const char c : aText) {
        const auto byte = static_cast<unsigned char>(c);
        if (TakenAsItIs(byte)) {
            segment += c;
        } else {
            segment += '%';
            segment += Hex[byte >> 4];
            segment += Hex[byte & 0x0F];
        }
    }
    return segment;
}

}  // namespace Ledgerwick
