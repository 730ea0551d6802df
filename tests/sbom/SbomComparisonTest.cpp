/*
 * Checks which reasons the comparison gives for calling an SBOM out of date, and in which order.
 * Most tests have the writer make a text from a set of library records, then change either the
 * records or the text, and compare the two again. An empty list of reasons means the SBOM is
 * current. The tests cover moved facts, edits by hand that must not count, repeated and reordered
 * members, texts that are no CycloneDX document, and the bounds on the length and number of
 * reasons. The writer's exact layout matters, since edits are made by searching its text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "sbom/DependsOnFacts.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "sbom/SbomComparison.h"
#include "tests/fixtures/TextEdit.h"

namespace Ledgerwick {
namespace {

using Reasons = std::vector<std::string>;

const TInstallationFacts Facts{"37.0", "37.0.57242.3601", "Copyright 2026 Embarcadero"};

/// A library with two dependencies, rtl and xml, of which the tests change one fact at a time.
struct TLibraries {
    TRadLibRecord Rtl;
    TRadLibRecord Xml;
    TRadLibRecord Soap;

    TLibraries()
    {
        Rtl.Folder = "rtl";
        Rtl.DisplayName = "Run-Time Library";
        Rtl.Version = "37.0.1";
        Rtl.Personality = TRadPersonality::rpBoth;
        // Takes over the personality and the version from rtl; the lines below replace all but the
        // personality.
        Xml = Rtl;
        Xml.Folder = "xml";
        Xml.DisplayName = "XML";
        Xml.Version = "2.5";
        Soap.Folder = "soap";
        Soap.DisplayName = "SOAP Web Services";
        Soap.Description = "Embarcadero SOAP Run-Time";
        Soap.Version = "37.0.1";
        Soap.Personality = TRadPersonality::rpDelphi;
    }

    /// The text the writer makes for soap with these facts.
    std::string Text(const TInstallationFacts& aFacts = Facts) const
    {
        // The libraries are built anew from the records on each call, so a change to a record
        // shows in the next call. The dependencies point at these locals, hence they go into a
        // copy of Soap: in the member they would outlive what they point at.
        TRadLib rtl(Rtl);
        TRadLib xml(Xml);
        TRadLibRecord soap = Soap;
        soap.Dependencies = {&rtl, &xml};
        return FormatJson(BuildSbomDocument(aFacts, TRadLib(soap)).Root(), 2);
    }

    /// What the comparison makes of aText for soap as these records describe it now.
    Reasons Compare(const std::string& aText, const TInstallationFacts& aFacts = Facts) const
    {
        // Built the same way as in Text, so that a text made before a change to the records and a
        // comparison made after it differ in that change alone.
        TRadLib rtl(Rtl);
        TRadLib xml(Xml);
        TRadLibRecord soap = Soap;
        soap.Dependencies = {&rtl, &xml};
        return CompareSbomText(aText, aFacts, TRadLib(soap));
    }
};

using Testing::Replaced;

TEST(SbomComparison, AFreshSbomIsCurrentWhateverItsSerialNumberAndTime)
{
    const TLibraries libs;
    const std::string text = libs.Text();
    EXPECT_EQ(libs.Compare(text), Reasons{});
    // Puts 1999 in front of the time that is there, which leaves a value that is not even a
    // well-formed time.
    EXPECT_EQ(libs.Compare(Replaced(text, "\"timestamp\": \"", "\"timestamp\": \"1999")), Reasons{})
        << "a time stamp never counts";
}

TEST(SbomComparison, EachFactOfTheInstallationThatMovedIsOneReasonInOrder)
{
    struct TCase {
        const char* Name;
        std::function<void(TLibraries&, TInstallationFacts&)> Change;
        Reasons Expected;
    };
    // A changed fact can give several reasons: the version and the personality are both part of
    // the purl and the bom-ref, so each moves those two along. Where there are several, they come
    // in a fixed order, such as group, purl, bom-ref, property. A dependency pairs as changed only
    // if its purl without the version is the same, so xml turning into xml2 is one added and one
    // removed.
    const std::vector<TCase> cases = {
        {"display name",
         [](TLibraries& l, TInstallationFacts&) { l.Soap.DisplayName = "SOAP"; },
         {"name: SOAP Web Services -> SOAP"}},
        {"description",
         [](TLibraries& l, TInstallationFacts&) { l.Soap.Description.clear(); },
         {"description: Embarcadero SOAP Run-Time -> (none)"}},
        {"version, which moves the purl",
         [](TLibraries& l, TInstallationFacts&) { l.Soap.Version = "37.0.2"; },
         {"version: 37.0.1 -> 37.0.2", "purl: pkg:radstudio/delphi/soap@37.0.1 -> pkg:radstudio/delphi/soap@37.0.2",
          "bom-ref: pkg:radstudio/delphi/soap@37.0.1 -> pkg:radstudio/delphi/soap@37.0.2"}},
        {"personality",
         [](TLibraries& l, TInstallationFacts&) { l.Soap.Personality = TRadPersonality::rpCppBuilder; },
         {"group: delphi -> cppb", "purl: pkg:radstudio/delphi/soap@37.0.1 -> pkg:radstudio/cppb/soap@37.0.1",
          "bom-ref: pkg:radstudio/delphi/soap@37.0.1 -> pkg:radstudio/cppb/soap@37.0.1",
          "property radstudio:personality: delphi -> cppb"}},
        {"the IDE's version and copyright",
         [](TLibraries&, TInstallationFacts& f) {
             f.DelphiVersion = "37.0.60000.1";
             f.Copyright.clear();
         },
         {"copyright: Copyright 2026 Embarcadero -> (none)", "tool version: 37.0.57242.3601 -> 37.0.60000.1"}},
        {"the version label",
         [](TLibraries&, TInstallationFacts& f) { f.BdsLabel = "38.0"; },
         {"property radstudio:bds-version: 37.0 -> 38.0", "tool name: Delphi 37.0 -> Delphi 38.0"}},
        {"a dependency's version",
         [](TLibraries& l, TInstallationFacts&) { l.Xml.Version = "2.6"; },
         {"dependency changed: pkg:radstudio/xml@2.5 -> pkg:radstudio/xml@2.6"}},
        {"a dependency gone and one come",
         [](TLibraries& l, TInstallationFacts&) { l.Xml.Folder = "xml2"; },
         {"dependency added: pkg:radstudio/xml2@2.5", "dependency removed: pkg:radstudio/xml@2.5"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh records for each case, since Change alters them in place.
        TLibraries libs;
        // The text has to be made before the change: it stands for the SBOM on disk, while the
        // changed records stand for the installation now.
        const std::string text = libs.Text();
        TInstallationFacts facts = Facts;
        c.Change(libs, facts);
        EXPECT_EQ(libs.Compare(text, facts), c.Expected);
    }
}

TEST(SbomComparison, MembersAddedByHandAndTheOrderOfDependenciesDoNotCount)
{
    const TLibraries libs;
    std::string text = libs.Text();
    text = Replaced(text, "\"purl\": \"pkg:radstudio/delphi/soap@37.0.1\",",
                    "\"purl\": \"pkg:radstudio/delphi/soap@37.0.1\", \"hashes\": [{\"alg\": \"SHA-256\", "
                    "\"content\": \"00\"}],");
    // The added licence and property go in front of the writer's own entries, so those have to be
    // found by what they are and not by their position.
    text = Replaced(text, "\"licenses\": [", "\"licenses\": [{\"license\": {\"id\": \"MIT\"}},");
    text = Replaced(text, "\"properties\": [", "\"properties\": [{\"name\": \"team\", \"value\": \"web\"},");
    // Swaps rtl and xml. The search text spans the line break between them and so depends on the
    // writer's CRLF and indentation.
    text = Replaced(text, "\"pkg:radstudio/rtl@37.0.1\",\r\n        \"pkg:radstudio/xml@2.5\"",
                    "\"pkg:radstudio/xml@2.5\", \"pkg:radstudio/rtl@37.0.1\"");
    EXPECT_EQ(libs.Compare(text), Reasons{});
}

TEST(SbomComparison, ADependencyNamedTwiceByHandIsOneReason)
{
    struct TCase {
        const char* Name;
        const char* Named;
        std::function<void(TLibraries&)> Change;
        Reasons Expected;
    };
    // In the first case the repeat is within the added texts; in the other two the added text
    // repeats the writer's own xml entry. With xml moved to 2.6, both copies of 2.5 pair with the
    // same new purl, yet only one change is reported.
    const std::vector<TCase> cases = {
        {"gone",
         "\"pkg:radstudio/gone@1\", \"pkg:radstudio/gone@1\"",
         [](TLibraries&) {},
         {"dependency removed: pkg:radstudio/gone@1"}},
        {"its version moved",
         "\"pkg:radstudio/xml@2.5\"",
         [](TLibraries& l) { l.Xml.Version = "2.6"; },
         {"dependency changed: pkg:radstudio/xml@2.5 -> pkg:radstudio/xml@2.6"}},
        {"current", "\"pkg:radstudio/xml@2.5\"", [](TLibraries&) {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLibraries libs;
        // The line break straight after the quote, with no comma, picks out the entry as the last
        // of the list, so the added texts end up at the list's end.
        const std::string text = Replaced(libs.Text(), "\"pkg:radstudio/xml@2.5\"\r\n",
                                          "\"pkg:radstudio/xml@2.5\", " + std::string(c.Named) + "\r\n");
        c.Change(libs);
        EXPECT_EQ(libs.Compare(text), c.Expected);
    }
}

TEST(SbomComparison, EachFactIsTheFirstMemberOfItsNameWhereverItStands)
{
    std::string longText;
    for (int i = 0; i < 5000; ++i)
        longText += "\xC3\xA9";
    struct TCase {
        const char* Name;
        std::string From;
        std::string To;
        Reasons Expected;
    };
    // The first two cases put the subject's list before its ref, so whose list it is becomes known
    // only after it has been read. In both, the writer's own entry for the subject still follows
    // and would give no reasons, so the expected change shows that the earlier entry wins. A first
    // "name" that is an object counts as having no text; the second "name" is not used in its
    // place.
    const std::vector<TCase> cases = {
        {"dependencies before the metadata, the subject's ref after its list",
         "\"bomFormat\": \"CycloneDX\",",
         "\"dependencies\": [{\"ref\": \"other\", \"dependsOn\": [\"pkg:x/1\"]}, {\"dependsOn\": "
         "[\"pkg:radstudio/xml@2.4\", \"pkg:radstudio/rtl@37.0.1\"], \"ref\": \"pkg:radstudio/delphi/soap@37.0.1\"}], "
         "\"bomFormat\": \"CycloneDX\",",
         {"dependency changed: pkg:radstudio/xml@2.4 -> pkg:radstudio/xml@2.5"}},
        {"the subject's entry with its list before its ref, after another's",
         "\"dependencies\": [",
         "\"dependencies\": [{\"dependsOn\": [\"pkg:x/1\"], \"ref\": \"other\"}, {\"dependsOn\": "
         "[\"pkg:radstudio/xml@2.4\", \"pkg:radstudio/xml@2.4\", \"pkg:radstudio/rtl@37.0.1\"], \"ref\": "
         "\"pkg:radstudio/delphi/soap@37.0.1\"}, ",
         {"dependency changed: pkg:radstudio/xml@2.4 -> pkg:radstudio/xml@2.5"}},
        {"a first member that is an object has no text",
         "\"name\": \"SOAP Web Services\"",
         "\"name\": {\"first\": 1}, \"name\": \"SOAP Web Services\"",
         {"name: (none) -> SOAP Web Services"}},
        {"a later member of the same name is not read",
         "\"name\": \"SOAP Web Services\"",
         "\"name\": \"SOAP Web Services\", \"name\": \"Later\"",
         {}},
        {"a second metadata is not read",
         "\"dependencies\": [",
         "\"metadata\": {\"component\": {\"name\": \"Second\"}}, \"dependencies\": [",
         {}},
        {"a number too large for a double keeps its literal",
         "\"version\": \"37.0.1\"",
         "\"version\": 1e400",
         {"version: 1e400 -> 37.0.1"}},
        {"a text far longer than shown still differs, cut on a letter's boundary",
         "\"description\": \"Embarcadero SOAP Run-Time\"",
         "\"description\": \"" + longText + "\"",
         {"description: " + longText.substr(0, 2 * 256) + "\xE2\x80\xA6 -> Embarcadero SOAP Run-Time"}},
        {"an escaped text is compared by what it says",
         "\"name\": \"SOAP Web Services\"",
         "\"name\": \"SOAP\\u0020Web Services\"",
         {}},
    };
    const TLibraries libs;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the text is edited here, so one set of records serves all the cases.
        EXPECT_EQ(libs.Compare(Replaced(libs.Text(), c.From, c.To)), c.Expected);
    }
}

TEST(SbomComparison, TheOwnToolEntryIsThisProgramsAndNeverCounts)
{
    const TLibraries libs;
    const std::string text = Replaced(libs.Text(), "\"name\": \"Ledgerwick\",", "\"name\": \"Ledgerwick\", \"x\": 1,");
    // Both edits, an added member and another publisher, lie in the program's own tool entry. The
    // tool entry of the IDE does count, as the version cases above show.
    EXPECT_EQ(libs.Compare(Replaced(text, "\"publisher\": \"Corvanel\"", "\"publisher\": \"Somebody\"")), Reasons{});
}

TEST(SbomComparison, TextsThatAreNoCycloneDxDocumentSaySo)
{
    const TLibraries libs;
    // Two answers are told apart: text that does not parse, here cut off after a colon or nothing
    // but a UTF-16 mark, and valid JSON that lacks the CycloneDX "bomFormat", including an array
    // at the top.
    EXPECT_EQ(libs.Compare("{\"bomFormat\": "), Reasons{"not a CycloneDX document (no JSON text)"});
    EXPECT_EQ(libs.Compare("\xFF\xFE"), Reasons{"not a CycloneDX document (no JSON text)"});
    EXPECT_EQ(libs.Compare("{\"spdxVersion\": \"SPDX-2.3\"}"), Reasons{"not a CycloneDX document"});
    EXPECT_EQ(libs.Compare("[]"), Reasons{"not a CycloneDX document"});
    // The "bomFormat" alone makes it a CycloneDX document; each missing fact is then compared as
    // (none), with the name first.
    const Reasons bare = libs.Compare("{\"bomFormat\": \"CycloneDX\"}");
    // Stops the test here if the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(bare.front(), "name: (none) -> SOAP Web Services");
}

TEST(SbomComparison, ReasonsStayShortWhateverTheFileHolds)
{
    const TLibraries libs;
    // A long value of two-byte letters: cut after 256 letters, on a letter's boundary.
    std::string longName;
    for (int i = 0; i < 1000; ++i)
        longName += "\xC3\xA9";
    const Reasons reasons =
        libs.Compare(Replaced(libs.Text(), "\"name\": \"SOAP Web Services\"", "\"name\": \"" + longName + "\""));
    ASSERT_EQ(reasons.size(), 1u);
    // 256 letters of two bytes each are 512 bytes, then the ellipsis that marks the cut. The new
    // value is short and is shown whole.
    EXPECT_EQ(reasons[0], "name: " + longName.substr(0, 2 * 256) + "\xE2\x80\xA6 -> SOAP Web Services");
}

// Texts "pkg:x/FIRST" to "pkg:x/LAST-1", each after a comma.
std::string HandAdded(int aFirst, int aLast)
{
    // The range is half open: (0, 3) gives 0, 1 and 2, and an equal first and last give an empty
    // text. The leading comma lets the result follow an entry that is already in the list.
    std::string texts;
    for (int i = aFirst; i < aLast; ++i)
        texts += ", \"pkg:x/" + std::to_string(i) + "\"";
    return texts;
}

// The reasons for "pkg:x/0" to "pkg:x/COUNT-1".
Reasons RemovedReasons(int aCount)
{
    Reasons reasons;
    for (int i = 0; i < aCount; ++i)
        reasons.push_back("dependency removed: pkg:x/" + std::to_string(i));
    return reasons;
}

// Dependencies added by hand are named up to a bound, then one reason says there are more; what is kept of the
// list meanwhile does not grow with it, yet a changed version pairs however late it stands.
TEST(SbomComparison, ManyDependenciesByHandAreNamedUpToABound)
{
    const int listed = static_cast<int>(MaxListedRemovedDependencies);
    const std::string xml = ", \"pkg:radstudio/xml@2.5\"";
    const std::string older = ", \"pkg:radstudio/xml@2.4\"";
    const std::string changed = "dependency changed: pkg:radstudio/xml@2.4 -> pkg:radstudio/xml@2.5";
    const std::string more = "more dependencies removed";
    // Builds an expected list in the order of the reasons: changed dependencies, then the removed
    // ones, then the closing line if there is one. The reasons come by value, so the caller's list
    // is not touched.
    const auto with = [](Reasons aReasons, const std::vector<std::string>& aBefore, const std::string& aAfter) {
        aReasons.insert(aReasons.begin(), aBefore.begin(), aBefore.end());
        if (!aAfter.empty())
            aReasons.push_back(aAfter);
        return aReasons;
    };
    // The bound counts different texts, so naming the same ones three times stays within it. With
    // 2.4 far down and no 2.5, the two pair as a change, although the list is long past the bound.
    // If 2.5 is there as well, xml is current and 2.4 is just one more removed dependency; it
    // stands past the bound, so only the closing line covers it.
    const struct {
        const char* Name;
        std::string Listed;
        Reasons Expected;
    } cases[] = {
        {"as many as are named", HandAdded(0, listed) + xml, RemovedReasons(listed)},
        {"one more", HandAdded(0, listed + 1) + xml, with(RemovedReasons(listed), {}, more)},
        {"a great many", HandAdded(0, 20000) + xml, with(RemovedReasons(listed), {}, more)},
        {"the named ones again and again", HandAdded(0, listed) + HandAdded(0, listed) + xml + HandAdded(0, listed),
         RemovedReasons(listed)},
        {"an older version far down the list", HandAdded(0, 3 * listed) + older,
         with(RemovedReasons(listed), {changed}, more)},
        {"an older version far down, and then the writer's own", HandAdded(0, 3 * listed) + older + xml,
         with(RemovedReasons(listed), {}, more)},
        {"an older version among few", HandAdded(0, 5) + older, with(RemovedReasons(5), {changed}, "")},
    };
    const TLibraries libs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The writer's list ends with xml; here it ends with rtl once more (a repeat adds nothing) and the texts
        // of the case.
        const std::string text =
            Replaced(libs.Text(), "\"pkg:radstudio/xml@2.5\"\r\n", "\"pkg:radstudio/rtl@37.0.1\"" + c.Listed + "\r\n");
        // xml stays at 2.5 in the records, so a case that lists neither 2.5 nor an older version
        // would also report it as added.
        EXPECT_EQ(libs.Compare(text), c.Expected);
    }
}

}  // namespace
}  // namespace Ledgerwick
