/*
 * Parses the one-line descriptions of a delivery's packages, bundled parts and files into the
 * records the SBOM is built from, and derives upstream versions and package URLs from Debian's.
 * Each parser checks the shape of its own line and throws EArgumentError with the offending text.
 * Checks that need the whole delivery, such as duplicates or references between records, are left
 * to the SBOM builder, as are the rules for a package's name, architecture and Debian version.
 */
#include "delivery/OwnSbom.h"

#include <algorithm>

#include "delivery/DebianNames.h"
#include "platform/Exceptions.h"

namespace Ledgerwick {

namespace {

// Empty parts are kept, so the count is one more than the number of separators: "a", tab, tab, "b"
// gives three parts, and an empty text gives one empty part. The parts are views into aText, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view aText, char aSeparator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = aText.find(aSeparator, start);
        parts.push_back(aText.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Identifiers joined by OR and AND, with parentheses; WITH and its exceptions are left to the licence's name.
bool IsSpdxExpression(std::string_view aText, const std::function<bool(std::string_view)>& aIsSpdxId)
{
    // Parentheses become blanks so that "(MIT" and "Zlib)" split into bare words. "(MIT OR Zlib)
    // AND ISC" is then read as identifier, operator, identifier, operator, identifier.
    std::string spaced;
    for (const char c : aText) {
        if (c == '(' || c == ')')
            spaced += ' ';
        else
            spaced += c;
    }
    bool expectId = true;
    bool any = false;
    for (const std::string_view word : Split(spaced, ' ')) {
        // Blanks in a row, such as those left by a parenthesis, give empty words, which do not
        // count in the alternation.
        if (word.empty())
            continue;
        if (expectId && !aIsSpdxId(word))
            return false;
        if (!expectId && word != "OR" && word != "AND")
            return false;
        expectId = !expectId;
        any = true;
    }
    // An expression must hold an identifier and must not end in an operator.
    return any && !expectId;
}

}  // namespace

TDeliveredPackage ParseDeliveredPackage(std::string_view aText)
{
    // Both searches take the first match, so an epoch's colon in the version does no harm:
    // "foo:amd64=1:2.0-3" splits into "foo", "amd64" and "1:2.0-3". In "foo=1:2.0" the equals sign
    // comes before the colon, which shows that the architecture is missing.
    const std::size_t colon = aText.find(':');
    const std::size_t equals = aText.find('=');
    if (colon == std::string_view::npos || equals == std::string_view::npos || equals < colon)
        throw EArgumentError("\"" + std::string(aText) + "\" is not of the form name:architecture=version");
    const std::size_t blank = aText.find(' ', equals);
    const std::string_view upstream = blank == std::string_view::npos ? std::string_view() : aText.substr(blank + 1);
    // The upstream version is optional, but a blank announces it: a line that ends in a blank has
    // an empty one and is refused.
    if (blank != std::string_view::npos && !IsDebianVersion(upstream))
        throw EArgumentError("\"" + std::string(aText) + "\" names no upstream version after the blank");
    return {std::string(aText.substr(0, colon)), std::string(aText.substr(colon + 1, equals - colon - 1)),
            std::string(aText.substr(equals + 1, blank == std::string_view::npos ? blank : blank - equals - 1)),
            std::string(upstream)};
}

std::string UpstreamVersion(std::string_view aDebianVersion)
{
    // The epoch goes first, then the Debian revision, then a repacking mark: "1:6.4.2+dfsg-10"
    // becomes "6.4.2+dfsg-10", "6.4.2+dfsg" and at last "6.4.2". The revision is cut at the last
    // dash because an upstream version may hold dashes itself.
    std::string_view version = aDebianVersion;
    if (const std::size_t colon = version.find(':'); colon != std::string_view::npos)
        version = version.substr(colon + 1);
    if (const std::size_t dash = version.rfind('-'); dash != std::string_view::npos)
        version = version.substr(0, dash);
    // Debian's marks of a repacked source: "+dfsg", "+ds", "~dfsg", with or without a number.
    for (const std::string_view mark : {"+dfsg", "~dfsg", "+ds", "~ds"})
        if (const std::size_t at = version.find(mark); at != std::string_view::npos && at > 0)
            version = version.substr(0, at);
    return std::string(version);
}

TBundledPart ParseBundledPart(std::string_view aText, const std::function<bool(std::string_view)>& aIsSpdxId)
{
    const std::vector<std::string_view> fields = Split(aText, '\t');
    if (fields.size() != 7 || fields[1].empty() || fields[2].empty())
        throw EArgumentError("\"" + std::string(aText) +
                             "\" is not a bundled part's seven fields with an id and a name");
    TBundledPart part{
        std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3]), {}, {},
        std::string(fields[6])};
    if (IsSpdxExpression(fields[4], aIsSpdxId))
        part.Licence = fields[4];
    else
        part.LicenceName = fields[5].empty() ? fields[4] : fields[5];
    return part;
}

TDeliveredFile ParseDeliveredFile(std::string_view aText)
{
    // The first two blanks are the separators, so a file name with a blank in it cannot be written
    // in this form.
    const std::size_t first = aText.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : aText.find(' ', first + 1);
    if (second == std::string_view::npos)
        throw EArgumentError("\"" + std::string(aText) + "\" is not of the form NAME SHA256 PART[,PART...]");
    TDeliveredFile file{
        std::string(aText.substr(0, first)), std::string(aText.substr(first + 1, second - first - 1)), {}};
    if (file.Name.empty() || file.Name.find_first_of("/\\") != std::string::npos)
        throw EArgumentError("\"" + file.Name + "\" is no file name without a folder");
    // A dash stands for a hash that is not given, and an empty Sha256 tells the SBOM builder to
    // write none.
    if (file.Sha256 == "-")
        file.Sha256.clear();
    else if (file.Sha256.size() != 64 || !std::all_of(file.Sha256.begin(), file.Sha256.end(), [](char aChar) {
                 return (aChar >= '0' && aChar <= '9') || (aChar >= 'a' && aChar <= 'f');
             }))
        throw EArgumentError("\"" + file.Sha256 + "\" is no SHA-256 in lower-case hexadecimal");
    std::size_t start = second + 1;
    while (start <= aText.size()) {
        const std::size_t comma = std::min(aText.find(',', start), aText.size());
        // Empty entries are skipped, so "a,,b" and "a,b," both give two names and an empty list
        // gives none.
        if (comma > start)
            file.Contains.emplace_back(aText.substr(start, comma - start));
        start = comma + 1;
    }
    return file;
}

// Only the version is encoded, as its epoch colon and plus signs are not unreserved characters;
// name and architecture go in as they are. The SBOM builder checks both before it calls this, and
// also uses the result as the component's reference.
std::string DebianPurl(const TDeliveredPackage& aPackage)
{
    return "pkg:deb/debian/" + aPackage.Name + "@" + PercentEncodeUnreserved(aPackage.Version) +
           "?arch=" + aPackage.Architecture;
}

}  // namespace Ledgerwick
