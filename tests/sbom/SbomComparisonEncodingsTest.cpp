/*
 * Builds one SBOM text for a soap library with the real writer, edits it by text replacement, and
 * checks what the comparison says about the result. The first test pins the reasons for each
 * edited text, then writes that text in several encodings and demands that reading the encoded
 * bytes gives the same answer as decoding them whole beforehand. The second test feeds bytes that
 * are cut short, doubly marked or not valid UTF-8 and pins the answer directly. Each case works on
 * a copy of the writer's text, so the cases don't affect each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Encoding.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "sbom/SbomComparison.h"
#include "tests/fixtures/TextEdit.h"
#include "tests/fixtures/TextEncodings.h"

namespace Ledgerwick {
namespace {

using Reasons = std::vector<std::string>;

const TInstallationFacts Facts{"37.0", "37.0.57242.3601", "Copyright 2026 Embarcadero"};
// Three bytes in UTF-8 but the single byte 0x85 in Windows-1252, so a text that holds it differs
// in bytes and length between the two.
const std::string Ellipsis = "\xE2\x80\xA6";

std::string Repeated(const std::string& aText, std::size_t aCount)
{
    std::string out;
    for (std::size_t i = 0; i < aCount; ++i)
        out += aText;
    return out;
}

using Testing::Replaced;

// soap, which depends on rtl and xml; the tests compare its SBOM in every encoding.
struct TSoap {
    TRadLib Rtl{Record("rtl", "Run-Time Library", "37.0.1")};
    TRadLib Xml{Record("xml", "XML", "2.5")};
    // The record takes the addresses of Rtl and Xml, so both must stay declared above Soap:
    // members are constructed in order of declaration.
    TRadLib Soap{[this] {
        TRadLibRecord soap = Record("soap", "SOAP Web Services", "37.0.1");
        soap.Description = "Embarcadero SOAP Run-Time";
        soap.Personality = TRadPersonality::rpDelphi;
        soap.Dependencies = {&Rtl, &Xml};
        return soap;
    }()};

    static TRadLibRecord Record(const char* aFolder, const char* aName, const char* aVersion)
    {
        TRadLibRecord record;
        record.Folder = aFolder;
        record.DisplayName = aName;
        record.Version = aVersion;
        record.Personality = TRadPersonality::rpBoth;
        return record;
    }

    std::string Text() const { return FormatJson(BuildSbomDocument(Facts, Soap).Root(), 2); }
};

constexpr const char* SoapRef = "pkg:radstudio/delphi/soap@37.0.1";

TEST(SbomComparisonEncodings, EveryEncodingGivesTheAnswerOfItsTextDecodedWhole)
{
    const TSoap soap;
    const std::string text = soap.Text();
    const std::string hand = "\"hand\": [\"" + Ellipsis + "\"],\r\n  \"bomFormat\"";
    // Must match the writer's output to the byte, including its CRLF line ends and the
    // indentation, because it is the text searched for in the last case below.
    const std::string dependsOn = "\"dependsOn\": [\r\n        \"pkg:radstudio/rtl@37.0.1\",\r\n        "
                                  "\"pkg:radstudio/xml@2.5\"\r\n      ]";
    // 800 times four letters makes 3200 letters in 4800 bytes, far beyond the 256 letters that a
    // reason shows.
    const std::string longRef = Repeated("ref" + Ellipsis, 800);
    const std::string longDependency = Repeated(Ellipsis, 2000);
    struct TCase {
        std::string Name;
        std::string Text;
        Reasons Expected;
    };
    // Expected texts are cut after 256 letters, then get an ellipsis: "ref…" 64 times is 256
    // letters, and "pkg:radstudio/xml@" is 18 letters, which leaves 238. In the last case the
    // third dependency repeats the first and adds nothing, while the first two give equal-looking
    // reasons because they differ only past the cut.
    const std::vector<TCase> cases = {
        {"current, with a member added by hand", Replaced(text, "\"bomFormat\"", hand), {}},
        {"a number too large for a double",
         Replaced(Replaced(text, "\"bomFormat\"", hand), "\"version\": \"37.0.1\"", "\"version\": 1e400"),
         {"version: 1e400 -> 37.0.1"}},
        {"the dependencies before the metadata",
         Replaced(text, "\"bomFormat\"",
                  "\"dependencies\": [{\"ref\": \"" + std::string(SoapRef) +
                      "\", \"dependsOn\": [\"pkg:radstudio/xml@2.4\", \"" + Ellipsis + "\"]}], \"bomFormat\""),
         {"dependency added: pkg:radstudio/rtl@37.0.1",
          "dependency changed: pkg:radstudio/xml@2.4 -> pkg:radstudio/xml@2.5", "dependency removed: " + Ellipsis}},
        {"no JSON", text.substr(0, text.size() / 2) + Ellipsis, {"not a CycloneDX document (no JSON text)"}},
        {"an escaped letter",
         Replaced(text, "\"SOAP Web Services\"", "\"SOAP\\u0020Web Services\\u2026\""),
         {"name: SOAP Web Services" + Ellipsis + " -> SOAP Web Services"}},
        {"a bom-ref far longer than any of the writer's, found again among the dependencies",
         Replaced(Replaced(text, "\"bom-ref\": \"" + std::string(SoapRef) + "\"", "\"bom-ref\": \"" + longRef + "\""),
                  "\"ref\": \"" + std::string(SoapRef) + "\"",
                  "\"ref\": \"" + longRef + "x\", \"dependsOn\": [\"pkg:radstudio/rtl@1\"]}, {\"ref\": \"" + longRef +
                      "\""),
         {"bom-ref: " + Repeated("ref" + Ellipsis, 64) + Ellipsis + " -> " + SoapRef}},
        {"long dependencies that differ only at their end",
         Replaced(text, dependsOn,
                  "\"dependsOn\": [\"pkg:radstudio/rtl@37.0.1\", \"pkg:radstudio/xml@2.5\", \"" + longDependency +
                      "a\", \"" + longDependency + "b\", \"" + longDependency + "a\", \"pkg:radstudio/xml@" +
                      longDependency + "\"]"),
         {"dependency removed: " + Repeated(Ellipsis, 256) + Ellipsis,
          "dependency removed: " + Repeated(Ellipsis, 256) + Ellipsis,
          "dependency removed: pkg:radstudio/xml@" + Repeated(Ellipsis, 238) + Ellipsis}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Pins the answer itself; the loop below only shows that two ways of reading agree, which
        // they could also do on a wrong answer.
        EXPECT_EQ(CompareSbomText(c.Text, Facts, soap.Soap), c.Expected);
        for (const Testing::TEncodedText& encoded : Testing::Encodings(c.Text)) {
            SCOPED_TRACE(encoded.Name);
            const TSbomTextCheck whole = CheckSbomText(DecodeText(encoded.Bytes), Facts, soap.Soap);
            const TSbomTextCheck read = CheckSbomText(encoded.Bytes, Facts, soap.Soap);
            EXPECT_EQ(read.Differences, whole.Differences);
            // The case with only a hand-added member has no differences, so there it is the places
            // and the count that tell the two readings apart.
            EXPECT_EQ(read.HandAdded.Places, whole.HandAdded.Places);
            EXPECT_EQ(read.HandAdded.Count, whole.HandAdded.Count);
        }
    }
}

TEST(SbomComparisonEncodings, ACutOrBrokenFileIsDecodedAsAWholeFileWouldBe)
{
    const TSoap soap;
    const std::string text = soap.Text();
    const std::string utf16 = "\xFF\xFE" + Testing::Utf16Units(text, false);
    struct TCase {
        const char* Name;
        std::string Bytes;
        Reasons Expected;
    };
    // The stray last byte of UTF-16 is dropped, but the unfinished letter after the UTF-8 text
    // stays as something behind the closed JSON and spoils it. A lone 0x85 is not valid UTF-8, so
    // it is read as Windows-1252. One mark is taken off; a second one stays in front of the JSON.
    const std::vector<TCase> cases = {
        {"UTF-16 with an odd byte at its end", utf16 + "x", {}},
        {"UTF-16 cut in a letter", utf16.substr(0, utf16.size() / 2 + 1), {"not a CycloneDX document (no JSON text)"}},
        {"UTF-8 after its mark, cut in a letter",
         "\xEF\xBB\xBF" + text + "\xE2\x82",
         {"not a CycloneDX document (no JSON text)"}},
        {"Windows-1252 in a name",
         Replaced(text, "\"SOAP Web Services\"", "\"SOAP \x85\""),
         {"name: SOAP " + Ellipsis + " -> SOAP Web Services"}},
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + text, {"not a CycloneDX document (no JSON text)"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CompareSbomText(c.Bytes, Facts, soap.Soap), c.Expected);
    }
}

}  // namespace
}  // namespace Ledgerwick
