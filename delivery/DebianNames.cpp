#include "delivery/DebianNames.h"

#include <algorithm>

#include "platform/Text.h"

namespace Ledgerwick {

namespace {

bool IsLowerAlnum(char aChar)
{
    return (aChar >= 'a' && aChar <= 'z') || (aChar >= '0' && aChar <= '9');
}

bool IsAlnum(char aChar)
{
    return IsLowerAlnum(aChar) || (aChar >= 'A' && aChar <= 'Z');
}

}  // namespace

bool IsDebianArchitecture(std::string_view aText)
{
    return !aText.empty() &&
           std::all_of(aText.begin(), aText.end(), [](char aChar) { return IsLowerAlnum(aChar) || aChar == '-'; });
}

// Debian's rule: a version starts with a digit (after an optional epoch) and holds letters, digits and ".+~:-".
bool IsDebianVersion(std::string_view aText)
{
    return !aText.empty() && aText.front() >= '0' && aText.front() <= '9' &&
           std::all_of(aText.begin(), aText.end(), [](char aChar) {
               return IsAlnum(aChar) || aChar == '.' || aChar == '+' || aChar == '~' || aChar == ':' || aChar == '-';
           });
}

// Everything but the unreserved characters of RFC 3986 is percent-encoded, as a package URL's version must be.
std::string PercentEncodeUnreserved(std::string_view aText)
{
    return PercentEncode(aText, [](unsigned char aByte) {
        const char c = static_cast<char>(aByte);
        return IsAlnum(c) || c == '.' || c == '-' || c == '_' || c == '~';
    });
}

bool IsDebianPackageName(std::string_view aText)
{
    return aText.size() >= 2 && IsLowerAlnum(aText.front()) && std::all_of(aText.begin(), aText.end(), [](char aChar) {
               return IsLowerAlnum(aChar) || aChar == '+' || aChar == '-' || aChar == '.';
           });
}

}  // namespace Ledgerwick
