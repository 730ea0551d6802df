/*
 * Decides whether a text fits one of five string formats, and gives each format its schema name.
 * MatchesFormat picks the checker for the format, and the checkers share small helpers for digits,
 * dates, addresses and characters. They work on views of the caller's text, keep no state between
 * calls and report a misfit as false. Dates and times are read at fixed positions, and an e-mail
 * is split at its last "@". A resource reference is first cut into scheme and authority, then
 * walked character by character.
 */
#include "validation/SchemaFormats.h"

#include <algorithm>
#include <cstddef>

namespace Ledgerwick {

namespace {

// Compares plain ranges, so the answer depends on no locale, and a byte of 0x80 or more, which may
// be a negative char, is simply not a digit.
bool IsDigit(char aChar)
{
    return aChar >= '0' && aChar <= '9';
}

bool IsAlpha(char aChar)
{
    return (aChar >= 'a' && aChar <= 'z') || (aChar >= 'A' && aChar <= 'Z');
}

bool IsHex(char aChar)
{
    return IsDigit(aChar) || (aChar >= 'a' && aChar <= 'f') || (aChar >= 'A' && aChar <= 'F');
}

// The number of aCount digits at aStart, or -1 when they are not all digits.
int Digits(std::string_view aText, std::size_t aStart, std::size_t aCount)
{
    // A range past the end gives -1 like a non-digit does, so callers can test the sign first and
    // only then index the separators near those digits.
    if (aStart + aCount > aText.size())
        return -1;
    int value = 0;
    for (std::size_t i = aStart; i < aStart + aCount; ++i) {
        if (!IsDigit(aText[i]))
            return -1;
        // No overflow check is made here: the callers ask for at most four digits, so the value
        // stays at or below 9999.
        value = value * 10 + (aText[i] - '0');
    }
    return value;
}

// The month must already be known to be 1 to 12, since it indexes the table.
int DaysInMonth(int aYear, int aMonth)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when 400 divides them: 2000 has a 29 February, 1900 has none.
    const bool leap = (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
    return aMonth == 2 && leap ? 29 : Days[aMonth - 1];
}

// full-date: YYYY-MM-DD at the start of the text; its length, or 0.
std::size_t FullDate(std::string_view aText)
{
    const int year = Digits(aText, 0, 4);
    const int month = Digits(aText, 5, 2);
    const int day = Digits(aText, 8, 2);
    // The order matters: a text shorter than ten characters makes day -1, so the test stops before
    // it reads positions 4 and 7.
    if (year < 0 || month < 1 || month > 12 || day < 1 || aText[4] != '-' || aText[7] != '-')
        return 0;
    // Runs only after the month's range is checked. For example, 2023-02-29 gives 0, because 29 is
    // more than the 28 days of that month.
    return day <= DaysInMonth(year, month) ? 10 : 0;
}

// A leap second is the last second of a UTC day: second 60 is only allowed where the time, moved to UTC by its
// offset (aOffsetMinutes east), is 23:59.
bool IsLeapSecondMinute(int aHour, int aMinute, int aOffsetMinutes)
{
    constexpr int MinutesPerDay = 24 * 60;
    // The inner remainder may be negative, so a day is added before the second one. 00:59 at
    // +01:00 gives 59 - 60 = -1, which becomes 1439, the last minute of the day; 15:59 at -08:00
    // gives 959 + 480 = 1439 as well.
    const int utc = ((aHour * 60 + aMinute - aOffsetMinutes) % MinutesPerDay + MinutesPerDay) % MinutesPerDay;
    return utc == MinutesPerDay - 1;
}

// full-time: hh:mm:ss, an optional fraction, then "Z" or an offset +hh:mm, to the end of the text.
bool FullTime(std::string_view aText)
{
    const int hour = Digits(aText, 0, 2);
    const int minute = Digits(aText, 3, 2);
    const int second = Digits(aText, 6, 2);
    // Second 60 passes here for now; whether it is a real leap second can be told only once the
    // offset is known. The number checks come first, so positions 2 and 5 are read only when eight
    // characters exist.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60 || aText[2] != ':' ||
        aText[5] != ':')
        return false;
    std::size_t i = 8;
    if (i < aText.size() && aText[i] == '.') {
        const std::size_t start = ++i;
        while (i < aText.size() && IsDigit(aText[i]))
            ++i;
        // A "." needs at least one digit after it, so "12:00:00.Z" fails.
        if (i == start)
            return false;
    }
    // Exactly one character is left, which can only be the UTC mark. The size is at least 8 by
    // now, so the subtraction can't wrap.
    if (i == aText.size() - 1)
        return (aText[i] == 'Z' || aText[i] == 'z') && (second < 60 || IsLeapSecondMinute(hour, minute, 0));
    // An offset takes exactly six characters, so a time without a zone or with text after the
    // offset fails here, and the reads up to i + 5 stay in range.
    if (i + 6 != aText.size() || (aText[i] != '+' && aText[i] != '-'))
        return false;
    const int offsetHour = Digits(aText, i + 1, 2);
    const int offsetMinute = Digits(aText, i + 4, 2);
    if (offsetHour < 0 || offsetHour > 23 || aText[i + 3] != ':' || offsetMinute < 0 || offsetMinute > 59)
        return false;
    // West offsets count as negative, as IsLeapSecondMinute expects minutes east: "-08:00" becomes
    // -480.
    const int offset = (aText[i] == '-' ? -1 : 1) * (offsetHour * 60 + offsetMinute);
    return second < 60 || IsLeapSecondMinute(hour, minute, offset);
}

bool IsDateTime(std::string_view aText)
{
    // Twenty is the shortest form: ten for the date, one for the "T" and nine for "hh:mm:ssZ". The
    // size test also makes the read of position 10 valid.
    if (aText.size() < 20 || FullDate(aText) != 10 || (aText[10] != 'T' && aText[10] != 't'))
        return false;
    return FullTime(aText.substr(11));
}

bool IsDate(std::string_view aText)
{
    // FullDate looks only at the start of the text, so the size test is what refuses anything
    // after the day.
    return aText.size() == 10 && FullDate(aText) == 10;
}

// The code point that starts at aIndex of valid UTF-8, and the index after it.
char32_t NextCodePoint(std::string_view aText, std::size_t& aIndex)
{
    // The caller must pass an index inside the text. It is moved past the whole sequence, so a
    // loop must not advance it again.
    const auto byte = static_cast<unsigned char>(aText[aIndex++]);
    if (byte < 0x80)
        return byte;
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
    // three further bytes. The bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t codePoint = byte & (0x3F >> extra);
    for (int i = 0; i < extra && aIndex < aText.size(); ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(aText[aIndex++]) & 0x3F);
    return codePoint;
}

bool IsUnreservedAscii(char aChar)
{
    return IsAlpha(aChar) || IsDigit(aChar) || aChar == '-' || aChar == '.' || aChar == '_' || aChar == '~';
}

bool IsSubDelim(char aChar)
{
    // The view's length leaves out the literal's terminator, so a NUL character in the text is not
    // found here.
    return std::string_view("!$&'()*+,;=").find(aChar) != std::string_view::npos;
}

// RFC 3987's ucschar, and iprivate where aPrivateToo.
bool IsIriCharacter(char32_t aCodePoint, bool aPrivateToo)
{
    if (aCodePoint >= 0xE000 && aCodePoint <= 0xF8FF)
        return aPrivateToo;
    // Masking with 0xFFFF gives the place within a plane; the last two code points of a plane,
    // such as 0xFFFFE and 0xFFFFF, are noncharacters and are refused.
    if (aCodePoint >= 0xF0000)
        return aPrivateToo && (aCodePoint & 0xFFFF) < 0xFFFE;
    if (aCodePoint < 0xA0 || (aCodePoint >= 0xFDD0 && aCodePoint <= 0xFDEF))
        return false;
    return (aCodePoint & 0xFFFF) < 0xFFFE;
}

// RFC 3986's dec-octet: 0 to 255 without leading zeros.
bool IsDecimalOctet(std::string_view aText)
{
    if (aText.empty() || aText.size() > 3 || (aText.size() > 1 && aText.front() == '0'))
        return false;
    return Digits(aText, 0, aText.size()) >= 0 && Digits(aText, 0, aText.size()) <= 255;
}

bool IsIpv4Address(std::string_view aText)
{
    for (int octet = 0; octet < 4; ++octet) {
        // The first three octets must end at a dot, while the fourth takes all that is left. In
        // "1.2.3.4.5" the fourth is "4.5", which is not a number, so the address fails.
        const std::size_t dot = octet < 3 ? aText.find('.') : aText.size();
        if (dot == std::string_view::npos || !IsDecimalOctet(aText.substr(0, dot)))
            return false;
        // After the last octet dot + 1 is past the end, and remove_prefix must not be given more
        // than the size.
        aText.remove_prefix(std::min(dot + 1, aText.size()));
    }
    return true;
}

// The groups of an IPv6 address between its colons, counted into aCount (an IPv4 tail counts two); an empty
// text has none.
bool Ipv6Groups(std::string_view aText, bool aIpv4Tail, int& aCount)
{
    while (!aText.empty()) {
        const std::size_t colon = aText.find(':');
        const std::string_view group = aText.substr(0, colon);
        // Only the last group can be an IPv4 tail, as no colon may follow it.
        if (colon == std::string_view::npos && aIpv4Tail && group.find('.') != std::string_view::npos) {
            if (!IsIpv4Address(group))
                return false;
            aCount += 2;
            return true;
        }
        if (group.empty() || group.size() > 4 || !std::all_of(group.begin(), group.end(), IsHex))
            return false;
        ++aCount;
        if (colon == std::string_view::npos)
            return true;
        aText.remove_prefix(colon + 1);
        // A colon with nothing after it, as in "1:2:", is refused here; without this the loop
        // would end and accept it.
        if (aText.empty())
            return false;
    }
    return true;
}

bool IsIpv6Address(std::string_view aText)
{
    const std::size_t gap = aText.find("::");
    int count = 0;
    if (gap == std::string_view::npos)
        return Ipv6Groups(aText, true, count) && count == 8;
    // Searching from gap + 1 rather than gap + 2 also catches ":::", where two pairs overlap.
    if (aText.find("::", gap + 1) != std::string_view::npos)
        return false;
    return Ipv6Groups(aText.substr(0, gap), false, count) && Ipv6Groups(aText.substr(gap + 2), true, count) &&
           count <= 7;
}

// IP-literal without its brackets: an IPv6 address or "v", hexadecimal digits, "." and a text of its own.
bool IsIpLiteral(std::string_view aText)
{
    if (aText.empty() || (aText.front() != 'v' && aText.front() != 'V'))
        return IsIpv6Address(aText);
    const std::size_t dot = aText.find('.');
    // Refuses a missing dot, no digits between "v" and the dot, and nothing after the dot.
    if (dot == std::string_view::npos || dot == 1 || dot + 1 == aText.size())
        return false;
    const std::string_view version = aText.substr(1, dot - 1);
    const std::string_view rest = aText.substr(dot + 1);
    return std::all_of(version.begin(), version.end(), IsHex) && std::all_of(rest.begin(), rest.end(), [](char c) {
               return IsUnreservedAscii(c) || IsSubDelim(c) || c == ':';
           });
}

// The shape of an authority, [ userinfo "@" ] host [ ":" port ]: brackets only around an IP literal that is the
// whole host, no ":" in a registered name but before the port, and a port of digits. Its characters are checked
// with the rest of the reference.
bool IsAuthorityShape(std::string_view aAuthority)
{
    const std::size_t at = aAuthority.find('@');
    if (at != std::string_view::npos) {
        if (aAuthority.substr(0, at).find_first_of("[]") != std::string_view::npos)
            return false;
        aAuthority.remove_prefix(at + 1);
    }
    std::string_view port;
    if (!aAuthority.empty() && aAuthority.front() == '[') {
        const std::size_t close = aAuthority.find(']');
        if (close == std::string_view::npos || !IsIpLiteral(aAuthority.substr(1, close - 1)))
            return false;
        const std::string_view rest = aAuthority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':')
            return false;
        // An empty port is allowed: all_of over no characters is true, so "[::1]:" passes.
        port = rest.empty() ? rest : rest.substr(1);
    } else {
        // The userinfo was cut at the first "@", so another one found here would be a second and
        // is refused.
        if (aAuthority.find_first_of("[]@") != std::string_view::npos)
            return false;
        const std::size_t colon = aAuthority.find(':');
        // Cuts at the first colon, so in "a:b:1" the port is "b:1" and fails the digit test.
        port = colon == std::string_view::npos ? std::string_view() : aAuthority.substr(colon + 1);
    }
    return std::all_of(port.begin(), port.end(), IsDigit);
}

// A URI or IRI reference; aIri lets in the characters beyond ASCII, aAbsolute asks for a scheme.
bool IsResourceReference(std::string_view aText, bool aIri, bool aAbsolute)
{
    // A scheme is what comes before the first ":" that no "/", "?" or "#" precedes; a relative reference may
    // have no ":" in its first segment.
    const std::size_t colon = aText.find(':');
    const std::size_t delimiter = aText.find_first_of("/?#");
    const bool hasScheme =
        colon != std::string_view::npos && (delimiter == std::string_view::npos || colon < delimiter);
    if (hasScheme) {
        if (colon == 0 || !IsAlpha(aText[0]))
            return false;
        for (std::size_t i = 1; i < colon; ++i) {
            const char c = aText[i];
            if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
                return false;
        }
    } else if (aAbsolute) {
        return false;
    }
    std::size_t i = hasScheme ? colon + 1 : 0;
    // The authority, where an IP literal may stand in brackets, follows "//".
    std::size_t authorityEnd = i;
    // Without an authority authorityEnd stays at the start of the walk, and the loop below then
    // refuses every bracket.
    if (aText.substr(i, 2) == "//") {
        authorityEnd = aText.find_first_of("/?#", i + 2);
        if (authorityEnd == std::string_view::npos)
            authorityEnd = aText.size();
        if (!IsAuthorityShape(aText.substr(i + 2, authorityEnd - i - 2)))
            return false;
    }
    bool inQuery = false;
    bool inFragment = false;
    // The walk starts again at the authority, since IsAuthorityShape did not check the characters
    // of the userinfo or of a registered name.
    while (i < aText.size()) {
        const char c = aText[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Private-use characters are let in only in the query. NextCodePoint has already moved
            // i to the next character, hence the continue.
            if (!aIri || !IsIriCharacter(NextCodePoint(aText, i), inQuery && !inFragment))
                return false;
            continue;
        }
        if (c == '%') {
            // Both hexadecimal digits must lie within the text, so "%4" at the end is refused
            // before anything past it is read.
            if (i + 2 >= aText.size() || !IsHex(aText[i + 1]) || !IsHex(aText[i + 2]))
                return false;
            i += 3;
            continue;
        }
        if (c == '#') {
            if (inFragment)
                return false;
            inFragment = true;
        } else if (c == '?') {
            // After "#" a "?" is an ordinary character of the fragment and starts no query.
            inQuery = inQuery || !inFragment;
        } else if (c == '[' || c == ']') {
            if (i >= authorityEnd)
                return false;
        } else if (!IsUnreservedAscii(c) && !IsSubDelim(c) && c != ':' && c != '/' && c != '@') {
            return false;
        }
        ++i;
    }
    return true;
}

bool IsAtomCharacter(char aChar)
{
    return IsAlpha(aChar) || IsDigit(aChar) ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(aChar) != std::string_view::npos;
}

bool IsLocalPart(std::string_view aText)
{
    if (aText.size() >= 2 && aText.front() == '"' && aText.back() == '"') {
        for (std::size_t i = 1; i + 1 < aText.size(); ++i) {
            const auto c = static_cast<unsigned char>(aText[i]);
            if (c < 0x20 || c == 0x7F || (c == '"' && aText[i - 1] != '\\'))
                return false;
        }
        return true;
    }
    if (aText.empty() || aText.front() == '.' || aText.back() == '.' || aText.find("..") != std::string_view::npos)
        return false;
    for (const char c : aText) {
        // Bytes of 0x80 and above pass unchecked, which lets international names in.
        if (static_cast<unsigned char>(c) < 0x80 && !IsAtomCharacter(c) && c != '.')
            return false;
    }
    return true;
}

bool IsDomain(std::string_view aText)
{
    if (aText.size() >= 2 && aText.front() == '[' && aText.back() == ']') {
        for (std::size_t i = 1; i + 1 < aText.size(); ++i) {
            const auto c = static_cast<unsigned char>(aText[i]);
            if (c <= 0x20 || c == '[' || c == ']' || c == '\\' || c >= 0x7F)
                return false;
        }
        // Brackets with nothing between them are no domain. What they hold is checked by character
        // only, not as an IP address.
        return aText.size() > 2;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(aText.find('.', start), aText.size());
        const std::string_view label = aText.substr(start, end - start);
        // Empty labels cover an empty domain, two dots in a row and a dot at the end. A single
        // label such as "localhost" is enough.
        if (label.empty() || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label) {
            if (static_cast<unsigned char>(c) < 0x80 && !IsAlpha(c) && !IsDigit(c) && c != '-')
                return false;
        }
        if (end == aText.size())
            return true;
        start = end + 1;
    }
}

bool IsIdnEmail(std::string_view aText)
{
    // The last "@" is the separator because a quoted local part may hold one itself, as in
    // "a@b"@example.org with the quotes as part of the address.
    const std::size_t at = aText.rfind('@');
    if (at == std::string_view::npos)
        return false;
    return IsLocalPart(aText.substr(0, at)) && IsDomain(aText.substr(at + 1));
}

}  // namespace

bool MatchesFormat(TSchemaFormat aFormat, std::string_view aText)
{
    switch (aFormat) {
    case TSchemaFormat::sfDateTime:
        return IsDateTime(aText);
    case TSchemaFormat::sfDate:
        return IsDate(aText);
    case TSchemaFormat::sfIdnEmail:
        return IsIdnEmail(aText);
    case TSchemaFormat::sfIriReference:
        return IsResourceReference(aText, true, false);
    case TSchemaFormat::sfUri:
        return IsResourceReference(aText, false, true);
    default:
        // A format without a checker here refuses nothing.
        return true;
    }
}

// The names are string literals, so the pointer stays valid for the whole run and must not be
// freed.
const char* FormatName(TSchemaFormat aFormat)
{
    switch (aFormat) {
    case TSchemaFormat::sfDateTime:
        return "date-time";
    case TSchemaFormat::sfDate:
        return "date";
    case TSchemaFormat::sfIdnEmail:
        return "idn-email";
    case TSchemaFormat::sfIriReference:
        return "iri-reference";
    case TSchemaFormat::sfUri:
        return "uri";
    default:
        return "";
    }
}

}  // namespace Ledgerwick
