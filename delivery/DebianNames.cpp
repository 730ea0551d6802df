#include "delivery/DebianNames.h"

#include <algorithm>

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
std::string PercentEncode(std::string_view aText)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : aText) {
        if (IsAlnum(c) || c == '.' || c == '-' || c == '_' || c == '~') {
            encoded += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += Digits[byte >> 4];
            encoded += Digits[byte & 0x0F];
        }
    }
    return encoded;
}

bool IsDebianPackageName(std::string_view aText)
{
    return aText.size() >= 2 && IsLowerAlnum(aText.front()) && std::all_of(aText.begin(), aText.end(), [](char aChar) {
               return IsLowerAlnum(aChar) || aChar == '+' || aChar == '-' || aChar == '.';
           });
}

}  // namespace Ledgerwick
