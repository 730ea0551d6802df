/*
 * Hands PercentEncode a byte test that passes only the listed characters, so a "/" inside a name
 * becomes "%2F" and cannot split the segment.
 */
#include "sbom/PurlText.h"

#include "platform/Text.h"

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
    return PercentEncode(aText, TakenAsItIs);
}

}  // namespace Ledgerwick
