/*
 * Tests the package URLs made for libraries by reading them back with a small strict parser of its
 * own. ParsePurl splits the URL into type, version and segments, and Decoded checks and unescapes
 * each piece, passing a reason up on failure. One test proves that the parser refuses bad input,
 * so that its acceptance means something in the next, which compares both the exact URL and its
 * decoded parts. The last test puts an unencoded URL into an SBOM text and expects the comparison
 * to report it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Encoding.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "sbom/SbomComparison.h"
#include "tests/sbom/SampleLibraries.h"

namespace Ledgerwick {
namespace {

// A package URL taken apart by the package-URL grammar, written here from that grammar and not from the writer: "pkg:",
// a type, "/", namespace segments and a name, "@" and a version, each segment holding only unreserved characters, ":"
// and "%XX" escapes of UTF-8.
struct TParsedPurl {
    std::string Type;
    // Decoded segments in order, empty when the name directly follows the type.
    std::vector<std::string> Namespace;
    std::string Name;
    // Missing when the URL has no "@". It is never an empty string, because Decoded refuses an
    // empty piece.
    std::optional<std::string> Version;
};

bool Unreserved(char aChar)
{
    // Plain range checks do not depend on the locale, and bytes from 0x80 up match none of them,
    // whether char is signed or not.
    return (aChar >= 'a' && aChar <= 'z') || (aChar >= 'A' && aChar <= 'Z') || (aChar >= '0' && aChar <= '9') ||
           aChar == '-' || aChar == '.' || aChar == '_' || aChar == '~';
}

int HexValue(char aChar)
{
    if (aChar >= '0' && aChar <= '9')
        return aChar - '0';
    if (aChar >= 'A' && aChar <= 'F')
        return aChar - 'A' + 10;
    return -1;  // lower-case hex is not the canonical form
}

// The decoded segment, or the reason the segment is no valid one.
std::optional<std::string> Decoded(const std::string& aSegment, std::string& aReason)
{
    std::string text;
    for (std::size_t i = 0; i < aSegment.size(); ++i) {
        const char c = aSegment[i];
        if (c == '%') {
            // Both hex digits must lie inside the segment: in "a%2" the "%" is at 1 and the size
            // is 3, so 1 + 2 >= 3 refuses it, while "a%20" with size 4 passes.
            if (i + 2 >= aSegment.size()) {
                aReason = "cut-off escape in \"" + aSegment + "\"";
                return std::nullopt;
            }
            const int high = HexValue(aSegment[i + 1]);
            const int low = HexValue(aSegment[i + 2]);
            if (high < 0 || low < 0) {
                aReason = "bad escape in \"" + aSegment + "\"";
                return std::nullopt;
            }
            // Gives one byte, not one character: "%C3" is 12 * 16 + 3 = 195, the first of the two
            // bytes of a u umlaut.
            text += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step then leaves the "%" behind.
            i += 2;
        } else if (Unreserved(c) || c == ':') {
            text += c;
        } else {
            // The cast makes a byte such as 0xC3 show as 195 instead of a negative number where
            // char is signed.
            aReason =
                "character " + std::to_string(static_cast<unsigned char>(c)) + " not encoded in \"" + aSegment + "\"";
            return std::nullopt;
        }
    }
    // Can only be checked once the whole segment is decoded, since one character may span several
    // escapes. "a%C3" passes the loop and fails here.
    if (!IsValidUtf8(text)) {
        aReason = "escapes of \"" + aSegment + "\" are no UTF-8";
        return std::nullopt;
    }
    if (text.empty()) {
        aReason = "empty segment";
        return std::nullopt;
    }
    return text;
}

// Returns the decoded parts, or nothing with aReason set. On success aReason is left as it was.
std::optional<TParsedPurl> ParsePurl(const std::string& aPurl, std::string& aReason)
{
    // Searching backwards from position 0 can match only at the very start.
    if (aPurl.rfind("pkg:", 0) != 0) {
        aReason = "no scheme pkg:";
        return std::nullopt;
    }
    std::string rest = aPurl.substr(4);
    // Qualifiers and subpath come after "?" and "#"; the writer writes neither, so either one here means that a
    // name or version let it through.
    if (rest.find_first_of("?#") != std::string::npos) {
        aReason = "qualifiers or subpath in " + aPurl;
        return std::nullopt;
    }
    TParsedPurl purl;
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos) {
        aReason = "no type";
        return std::nullopt;
    }
    purl.Type = rest.substr(0, slash);
    if (purl.Type.empty() || (purl.Type[0] >= '0' && purl.Type[0] <= '9')) {
        aReason = "bad type";
        return std::nullopt;
    }
    for (const char c : purl.Type)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-')) {
            aReason = "bad type character";
            return std::nullopt;
        }
    rest = rest.substr(slash + 1);
    // A literal "@" in a name or version has to be escaped, so a second raw one stays in the front
    // part and is refused by Decoded.
    const std::size_t at = rest.rfind('@');
    if (at != std::string::npos) {
        const std::optional<std::string> version = Decoded(rest.substr(at + 1), aReason);
        if (!version)
            return std::nullopt;
        purl.Version = version;
        rest = rest.substr(0, at);
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Splits before decoding, so an escaped "%2F" stays inside its segment. The body moves start
    // on before the next find uses it.
    for (std::size_t end = rest.find('/'); end != std::string::npos; end = rest.find('/', start)) {
        segments.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    // The last piece is added even when empty, so there is always a name to decode;
    // "pkg:radstudio/" fails there as an empty segment.
    segments.push_back(rest.substr(start));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::optional<std::string> segment = Decoded(segments[i], aReason);
        if (!segment)
            return std::nullopt;
        if (i + 1 < segments.size())
            purl.Namespace.push_back(*segment);
        else
            purl.Name = *segment;
    }
    return purl;
}

TEST(Purl, TheCheckerRefusesWhatThePurlRulesRefuse)
{
    // The cases reach different checks: a raw non-ASCII byte, "#", "+", a cut-off escape, digits
    // that are not hex, lower-case hex, incomplete UTF-8, a missing scheme, an empty name and an
    // empty type.
    for (const std::string purl :
         {"pkg:radstudio/delphi/b\xC3\xBC"
          "cherei@1.2",
          "pkg:radstudio/xml@2.6 (beta) #12", "pkg:radstudio/a+b", "pkg:radstudio/a%2", "pkg:radstudio/a%zz",
          "pkg:radstudio/a%c3%bc", "pkg:radstudio/a%C3", "radstudio/a", "pkg:radstudio/", "pkg:/a"}) {
        std::string reason;
        EXPECT_FALSE(ParsePurl(purl, reason)) << purl;
        EXPECT_FALSE(reason.empty()) << purl;
    }
}

TEST(Purl, OddNamesAndVersionsGiveValidPackageUrlsThatReadBackAsTheyWereMeant)
{
    struct TCase {
        std::string Folder;
        std::string Version;
        TRadPersonality Personality;
        /// The name a purl reader gets back: the folder in lower case, blanks as underscores.
        std::string Name;
        /// The purl as written, where the case shows the encoding itself.
        std::string Purl;
    };
    // "C++ Tools" becomes "c++_tools" and then "c%2B%2B_tools", while ":" and "~" stay as they
    // are. Libraries for both personalities get no namespace, and an empty version leaves out the
    // "@".
    const TCase cases[] = {
        {"B\xC3\xBC"
         "cherei",
         "1.2", TRadPersonality::rpDelphi,
         "b\xC3\xBC"
         "cherei",
         "pkg:radstudio/delphi/b%C3%BCcherei@1.2"},
        {"xml", "2.6 (beta) #12", TRadPersonality::rpBoth, "xml", "pkg:radstudio/xml@2.6%20%28beta%29%20%2312"},
        {"C++ Tools", "1.0+build.5", TRadPersonality::rpCppBuilder, "c++_tools",
         "pkg:radstudio/cppb/c%2B%2B_tools@1.0%2Bbuild.5"},
        {"50% off", "", TRadPersonality::rpDelphi, "50%_off", "pkg:radstudio/delphi/50%25_off"},
        {"a@b", "1@2", TRadPersonality::rpBoth, "a@b", "pkg:radstudio/a%40b@1%402"},
        // A folder name Windows can hold: "?" goes into the version.
        {"what#x", "v/1?", TRadPersonality::rpBoth, "what#x", "pkg:radstudio/what%23x@v%2F1%3F"},
        {"Epoch", "1:2.0~rc1", TRadPersonality::rpDelphi, "epoch", "pkg:radstudio/delphi/epoch@1:2.0~rc1"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xCE\xB2", TRadPersonality::rpBoth, "\xE6\x97\xA5\xE6\x9C\xAC",
         "pkg:radstudio/%E6%97%A5%E6%9C%AC@%CE%B2"},
        {"rtl", "37.0.57242.3601", TRadPersonality::rpBoth, "rtl", "pkg:radstudio/rtl@37.0.57242.3601"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Folder + " @ " + c.Version);
        Testing::TSampleInstallation installation;
        const TRadLib& lib = installation.AddLibrary(c.Folder, "Name", c.Version, c.Personality);
        const std::string purl = MakePurl(lib);
        EXPECT_EQ(purl, c.Purl);
        std::string reason;
        const std::optional<TParsedPurl> parsed = ParsePurl(purl, reason);
        ASSERT_TRUE(parsed) << reason;
        EXPECT_EQ(parsed->Type, "radstudio");
        // Taken from the library itself; the literal URLs in the table fix the actual words, such
        // as delphi and cppb.
        const std::string space = lib.PersonalityNamespace();
        EXPECT_EQ(parsed->Namespace, space.empty() ? std::vector<std::string>{} : std::vector<std::string>{space});
        EXPECT_EQ(parsed->Name, c.Name);
        EXPECT_EQ(parsed->Version, c.Version.empty() ? std::nullopt : std::optional<std::string>(c.Version));
    }
}

TEST(Purl, AnSbomWithThePurlOfBeforeTheEncodingIsOutdated)
{
    Testing::TSampleInstallation installation;
    // The literal is split because "c" is a hex digit and would otherwise be read as part of the
    // escape before it.
    const TRadLib& lib = installation.AddLibrary("B\xC3\xBC"
                                                 "cherei",
                                                 "Name", "1.2", TRadPersonality::rpDelphi);
    const TInstallationFacts facts{"37.0", "37.0.1.2", "(c)"};
    std::string text = FormatJson(BuildSbomDocument(facts, lib).Root(), 2);
    // Shows that the untouched text has no differences, so those found below come from the
    // replacement alone.
    EXPECT_TRUE(CompareSbomText(text, facts, lib).empty());
    const std::string encoded = "b%C3%BCcherei";
    // Searching on from the same position ends, because the inserted bytes do not contain the
    // encoded form.
    for (std::size_t at = text.find(encoded); at != std::string::npos; at = text.find(encoded, at))
        text.replace(at, encoded.size(),
                     "b\xC3\xBC"
                     "cherei");
    // Every occurrence was replaced, yet the two expected entries are one for the purl and one for
    // the bom-ref, in that order.
    EXPECT_EQ(CompareSbomText(text, facts, lib),
              (std::vector<std::string>{"purl: pkg:radstudio/delphi/b\xC3\xBC"
                                        "cherei@1.2 -> pkg:radstudio/delphi/b%C3%BCcherei@1.2",
                                        "bom-ref: pkg:radstudio/delphi/b\xC3\xBC"
                                        "cherei@1.2 -> pkg:radstudio/delphi/b%C3%BCcherei@1.2"}));
}

}  // namespace
}  // namespace Ledgerwick
