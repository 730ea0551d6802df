/*
 * Checks the SBOMs made for programs and for a whole installation, and the BOM-Links that tie
 * their library components to the anchor SBOMs. The fixture builds a sample installation in a
 * temporary folder, scans it, writes the anchors and scans again. A test then adds or changes
 * files, rescans when libraries or anchors are affected, and reads the JSON document and the
 * warnings that come back. Expected purls and most expected links are computed from the catalog
 * and the anchors on disk. The BomLink tests at the end need no installation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "application/ApplicationSbom.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "tests/fixtures/PackageInfoBuilder.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::TTempDir;

/// The sample installation with every anchor SBOM written, scanned, and its two programs.
class ApplicationSbom : public ::testing::Test {
protected:
    // Leaves every library that is not external with an anchor SBOM. External ones get none, which
    // is why tests expect an empty link for them unless they put an SBOM in the folder themselves.
    void SetUp() override
    {
        Rescan();
        const TCdxWriter writer(FInstallation);
        for (std::size_t i = 0; i < FCatalog.Count(); ++i)
            if (!FCatalog[i].IsExternal())
                writer.WriteSbom(FCatalog[i]);
        // The first scan finds the libraries to write for; this one takes up the anchors that now
        // lie in their folders.
        Rescan();
    }

    void Rescan() { FCatalog.Scan(FInstallation); }
    std::string Program(const std::string& aName) const { return FDir / ("Programs/" + aName); }
    // Throws on an unknown folder, so a misspelt name ends the test instead of yielding a wrong
    // library. The reference points into FCatalog, so fetch it again after Rescan instead of
    // keeping it across the call.
    const TRadLib& Library(const std::string& aFolder) const
    {
        for (std::size_t i = 0; i < FCatalog.Count(); ++i)
            if (FCatalog[i].Folder() == aFolder)
                return FCatalog[i];
        throw std::out_of_range(aFolder);
    }
    TApplicationSbom Make(const std::vector<std::string>& aFiles, const TApplicationNaming& aNaming = {}) const
    {
        return MakeApplicationSbom(FCatalog, FInstallation, aFiles, aNaming);
    }
    // The BOM-Link the library's anchor SBOM on disk gives.
    std::string AnchorLink(const std::string& aFolder) const
    {
        const auto anchor = ParseJson(Testing::ReadAll(Library(aFolder).SbomFile()));
        // substr(9) drops the nine characters of "urn:uuid:" and keeps the bare UUID. The bom-ref
        // goes in as it stands, so this helper fits only libraries whose purl has nothing to
        // encode in a fragment; the test with the non-ASCII folder builds its expected link
        // itself.
        const TJsonValue& root = anchor->Root();
        return "urn:cdx:" + std::string(root.FindText("serialNumber")->substr(9)) + "/1#" +
               std::string(*root.Find("metadata")->Find("component")->FindText("bom-ref"));
    }

    // These four members are initialised in the order they are declared: the folder, the sample
    // built in it, then the installation opened at the sample's root. Moving FDir below FRoot
    // would use the folder before it is constructed.
    TTempDir FDir;
    std::string FRoot = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir.Path());
    TInstallation FInstallation{FRoot};
    TRadLibCatalog FCatalog;
};

// Returns null both when the component has no properties at all and when none has this name, so
// tests can also use it to check that a property is absent. With duplicate names the first one
// counts.
const TJsonValue* PropertyOf(const TJsonValue& aComponent, std::string_view aName)
{
    if (const TJsonValue* properties = aComponent.Find("properties"))
        for (const TJsonValue& property : properties->Elements())
            if (property.FindText("name") == aName)
                return property.Find("value");
    return nullptr;
}

// An empty string stands for a component without external references, which lets a test compare
// linked and unlinked libraries in one expression. When there are references, exactly one is
// expected, of type "bom".
std::string LinkOf(const TJsonValue& aComponent)
{
    const TJsonValue* references = aComponent.Find("externalReferences");
    if (references == nullptr)
        return {};
    EXPECT_EQ(references->Elements().size(), 1u);
    EXPECT_EQ(references->Elements()[0].FindText("type"), "bom");
    EXPECT_EQ(references->Elements()[0].FindText("comment"), "anchor SBOM");
    return std::string(*references->Elements()[0].FindText("url"));
}

// Maps each ref to the refs it depends on, in document order, so comparisons of the lists are
// sensitive to order.
std::map<std::string, std::vector<std::string>> DependencyGraph(const TJsonValue& aRoot)
{
    std::map<std::string, std::vector<std::string>> graph;
    for (const TJsonValue& entry : aRoot.Find("dependencies")->Elements()) {
        // operator[] creates the entry even when dependsOn is missing. A library without
        // dependencies thus maps to an empty list, while one that has no entry in the document
        // makes a later graph.at throw.
        std::vector<std::string>& on = graph[std::string(*entry.FindText("ref"))];
        if (const TJsonValue* dependsOn = entry.Find("dependsOn"))
            for (const TJsonValue& ref : dependsOn->Elements())
                on.emplace_back(ref.Text());
    }
    return graph;
}

// One program uses its libraries as runtime packages, the other has them compiled in, and each
// gets a document of its own. The libraries are compared by position, so a change in their order
// fails the test as well.
TEST_F(ApplicationSbom, EachSampleProgramNamesItsLibrariesLinkageLinksAndDependencies)
{
    struct TCase {
        const char* Program;
        std::string Name;
        std::string Version;
        /// Folder and linkage, in document order.
        std::vector<std::pair<std::string, std::string>> Libraries;
        /// The folders the application depends on itself.
        std::vector<std::string> Direct;
        // Both sides are folder names, which are turned into purls before the comparison; the
        // order of the dependencies counts.
        std::map<std::string, std::vector<std::string>> LibraryDependencies;
        // Units that belong to no library. Their number must also appear in the metadata as text,
        // for example "2" for StaticDemo.Main and StaticDemo.Data.
        std::vector<std::string> Unmatched;
    };
    const std::vector<TCase> cases = {
        {"PackagedDemo.exe",
         "Packaged Demo",
         "1.2",
         {{"vcl", "runtime-package"}, {"rtl", "runtime-package"}},
         {"vcl", "rtl"},
         {{"vcl", {"rtl"}}, {"rtl", {}}},
         {"PackagedDemo.MainForm"}},
        {"StaticDemo.exe",
         "Static Demo Tool",
         "2.0.0.1",
         {{"rtl", "static"}, {"vcl", "static"}, {"xml", "static"}, {"data", "static"}},
         {"rtl", "vcl", "xml", "data"},
         {{"rtl", {}}, {"vcl", {"rtl"}}, {"xml", {"rtl"}}, {"data", {"rtl", "vcl"}}},
         {"StaticDemo.Main", "StaticDemo.Data"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Program);
        const TApplicationSbom sbom = Make({Program(c.Program)});
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(sbom.Warnings.empty()) << sbom.Warnings.front().Message;
        EXPECT_EQ(sbom.MissingAnchors, 0u);
        ASSERT_EQ(sbom.Programs.size(), 1u);
        EXPECT_EQ(sbom.Programs[0].Match.UnmatchedUnits, c.Unmatched);

        const TJsonValue& root = sbom.Document.Root();
        const TJsonValue& subject = *root.Find("metadata")->Find("component");
        EXPECT_EQ(subject.FindText("type"), "application");
        EXPECT_EQ(subject.FindText("name"), c.Name);
        EXPECT_EQ(subject.FindText("version"), c.Version);
        EXPECT_EQ(PropertyOf(*root.Find("metadata"), "radstudio:unmatched-units")->Text(),
                  std::to_string(c.Unmatched.size()));
        EXPECT_EQ(PropertyOf(*root.Find("metadata"), "radstudio:bds-version")->Text(), "37.0");

        const auto components = root.Find("components")->Elements();
        // Stops here on a difference, because the loop below uses one index for both lists.
        ASSERT_EQ(components.size(), c.Libraries.size());
        // Purl by folder, filled while the components are checked. A folder that was not among
        // them would give an empty ref further down and so fail the comparison of the
        // dependencies.
        std::map<std::string, std::string> refOf;
        for (std::size_t i = 0; i < components.size(); ++i) {
            const TRadLib& lib = Library(c.Libraries[i].first);
            SCOPED_TRACE(lib.Folder());
            EXPECT_EQ(components[i].FindText("bom-ref"), MakePurl(lib));
            EXPECT_EQ(components[i].FindText("purl"), MakePurl(lib));
            EXPECT_EQ(components[i].FindText("name"), lib.DisplayName());
            EXPECT_EQ(PropertyOf(components[i], "radstudio:linkage")->Text(), c.Libraries[i].second);
            EXPECT_EQ(LinkOf(components[i]), AnchorLink(lib.Folder()));
            refOf[lib.Folder()] = MakePurl(lib);
        }
        const auto graph = DependencyGraph(root);
        std::vector<std::string> direct;
        for (const std::string& folder : c.Direct)
            direct.push_back(refOf[folder]);
        EXPECT_EQ(graph.at(std::string(*subject.FindText("bom-ref"))), direct);
        for (const auto& [folder, on] : c.LibraryDependencies) {
            std::vector<std::string> refs;
            for (const std::string& dependency : on)
                refs.push_back(refOf[dependency]);
            EXPECT_EQ(graph.at(refOf[folder]), refs) << folder;
        }
        const TJsonValue& composition = root.Find("compositions")->Elements()[0];
        EXPECT_EQ(composition.FindText("aggregate"), "incomplete");
        EXPECT_EQ(composition.Find("assemblies")->Elements()[0].Text(), subject.FindText("bom-ref"));
    }
}

// Each library appears once, however many programs use it: PackagedDemo brings vcl and rtl as
// runtime packages, StaticDemo brings rtl, vcl, xml and data as static, and the result is four
// components. For vcl both linkages are joined with a space, while xml keeps the single one it
// has. The name and version passed in replace those the programs carry.
TEST_F(ApplicationSbom, TwoProgramsMergeTheirLinkageAndTheNamesGivenWin)
{
    const TApplicationSbom sbom = Make({Program("PackagedDemo.exe"), Program("StaticDemo.exe")}, {"Suite", "9"});
    const TJsonValue& root = sbom.Document.Root();
    EXPECT_EQ(root.Find("metadata")->Find("component")->FindText("name"), "Suite");
    EXPECT_EQ(root.Find("metadata")->Find("component")->FindText("version"), "9");
    const auto components = root.Find("components")->Elements();
    ASSERT_EQ(components.size(), 4u);
    EXPECT_EQ(PropertyOf(components[0], "radstudio:linkage")->Text(), "runtime-package static") << "vcl";
    EXPECT_EQ(PropertyOf(components[2], "radstudio:linkage")->Text(), "static") << "xml";
    // The sum over both programs: one unit of PackagedDemo and two of StaticDemo.
    EXPECT_EQ(sbom.UnmatchedUnits, 3u);
}

// Removes the anchor of rtl and replaces that of vcl with a document that holds only its format
// and version. MissingAnchors counts both, so an outdated anchor weighs the same as an absent one.
// Both libraries stay in the components; only their links are left out.
TEST_F(ApplicationSbom, AMissingAndAnOutdatedAnchorAreWarnedAboutAndNotLinked)
{
    std::filesystem::remove(Testing::FsPath(Library("rtl").SbomFile()));
    WriteFileReplacing(Library("vcl").SbomFile(), "{\"bomFormat\": \"CycloneDX\", \"specVersion\": \"1.7\"}");
    // The changes were made behind the catalog's back, so it has to read the folders again.
    Rescan();
    const TApplicationSbom sbom = Make({Program("PackagedDemo.exe")});
    EXPECT_EQ(sbom.MissingAnchors, 2u);
    ASSERT_EQ(sbom.Warnings.size(), 2u);
    // The warnings follow the order of the components, vcl before rtl, not the order in which the
    // anchors were changed above.
    EXPECT_EQ(sbom.Warnings[0].Item, "vcl");
    EXPECT_TRUE(sbom.Warnings[0].Message.starts_with("No BOM-Link - anchor SBOM outdated ("))
        << sbom.Warnings[0].Message;
    EXPECT_EQ(sbom.Warnings[1].Item, "rtl");
    EXPECT_EQ(sbom.Warnings[1].Message, "No BOM-Link - no anchor SBOM");
    for (const TJsonValue& component : sbom.Document.Root().Find("components")->Elements())
        EXPECT_EQ(component.Find("externalReferences"), nullptr);
}

TEST_F(ApplicationSbom, AnExternalLibraryIsMarkedAndLinkedOnlyWhenItsFolderHoldsAnSbom)
{
    // A program that loads the SOAP package loads the outside vendor's Indy package too.
    Testing::TPeImage image;
    image.Dll = false;
    image.Imports = {"SoapRtl370.bpl"};
    // A program that lists neither required packages nor units.
    image.RcData["PACKAGEINFO"] = std::string(12, '\0');
    const std::string program = FDir / "Programs/Soap.exe";
    image.WriteFile(program);
    // The pass without an SBOM has to come first, because the file written in the second pass
    // stays in the folder.
    for (const bool withSbom : {false, true}) {
        SCOPED_TRACE(withSbom ? "with an SBOM" : "without one");
        if (withSbom) {
            // Borrows the content of soap's anchor. AnchorLink reads the same file, so the link
            // expected for Indy10 carries soap's serial number and bom-ref.
            FDir.Write("Studio/37.0/source/Indy10/indy.cdx.json", Testing::ReadAll(Library("soap").SbomFile()));
            Rescan();
        }
        const TApplicationSbom sbom = Make({program});
        // An empty PACKAGEINFO still counts as present and gives no warning; a program without the
        // resource does get one, as Bare.exe shows in a later test.
        EXPECT_TRUE(sbom.Warnings.empty()) << sbom.Warnings.front().Message;
        const auto components = sbom.Document.Root().Find("components")->Elements();
        ASSERT_EQ(components.size(), 4u) << "soap, then Indy10, rtl and xml through its imports";
        const TJsonValue& indy = components[1];
        EXPECT_EQ(indy.FindText("name"), "Internet Direct (Indy)");
        EXPECT_EQ(PropertyOf(indy, "radstudio:external")->Text(), "true");
        EXPECT_EQ(PropertyOf(indy, "radstudio:note")->Text(), "Maintained by the Indy Project");
        EXPECT_EQ(PropertyOf(indy, "radstudio:linkage")->Text(), "runtime-package");
        EXPECT_EQ(LinkOf(indy), withSbom ? AnchorLink("Indy10") : "");
        const auto graph = DependencyGraph(sbom.Document.Root());
        // The dependencies have an order of their own: Indy10 comes last here, though it is second
        // among the components.
        EXPECT_EQ(graph.at(MakePurl(Library("soap"))),
                  (std::vector<std::string>{MakePurl(Library("rtl")), MakePurl(Library("xml")),
                                            MakePurl(Library("Indy10"))}));
    }
}

// The resource is built with an explicit length because its text contains zero bytes: 14 escaped
// bytes and the six letters of "System" make 20. That length also leaves out the literal's closing
// zero, which would otherwise end the name. The damage leads to a warning and an empty component
// list, not to an exception.
TEST_F(ApplicationSbom, ADamagedPackageInfoOfAProgramIsWarnedAboutWithTheFileAndWhatWasRead)
{
    Testing::TPeImage image;
    image.Dll = false;
    // A program that claims two units and holds one whose name has no end.
    image.RcData["PACKAGEINFO"] = std::string("\x00\x00\x00\x0C\x00\x00\x00\x00\x02\x00\x00\x00\x00\x05System", 20);
    const std::string program = FDir / "Programs/Damaged.exe";
    image.WriteFile(program);
    const TApplicationSbom sbom = Make({program});
    ASSERT_EQ(sbom.Warnings.size(), 1u);
    EXPECT_EQ(sbom.Warnings[0].Message,
              "PACKAGEINFO of " + program +
                  " is damaged - it ends inside the name of unit 1 of 2, which has no end; read up to there: 0 "
                  "required packages, 0 units");
    EXPECT_TRUE(sbom.Document.Root().Find("components")->Elements().empty());
}

// A program that can't be read in full still gets a document, but the warnings must say that its
// list of libraries may fall short. The messages are compared as a whole list, so their number and
// order count too.
TEST_F(ApplicationSbom, AProgramCutShortOrWithoutPackageInfoIsWarnedAboutNotPassedOffAsUsingNothing)
{
    Testing::TPeImage bare;
    bare.Dll = false;
    const std::string whole = Testing::ReadAll(Program("PackagedDemo.exe"));
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Warnings;
    };
    const std::string cut = "The file ends before the sections its headers declare - what it imports and contains "
                            "may be read only in part";
    const std::string noInfo = "No PACKAGEINFO resource - the units compiled into the file are not known";
    // Cut.exe keeps the first 600 bytes and loses PACKAGEINFO with its sections, so it gets both
    // warnings, the one about the cut first. CutEnd.exe lacks only its last byte, which is enough
    // for the first warning while PACKAGEINFO can still be read. Bare.exe is whole and only lacks
    // the resource.
    const std::vector<TCase> cases = {
        // The headers and the section table are whole, the sections are gone.
        {"Cut.exe", whole.substr(0, 600), {cut, noInfo}},
        {"CutEnd.exe", whole.substr(0, whole.size() - 1), {cut}},
        {"Bare.exe", bare.Build(), {noInfo}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string program = FDir.Write(std::string("Programs/") + c.Name, c.Bytes);
        const TApplicationSbom sbom = Make({program});
        std::vector<std::string> messages;
        for (const TScanWarning& warning : sbom.Warnings) {
            // Each warning must carry the full path of the program, so that it can be told apart
            // when several are read.
            EXPECT_EQ(warning.Item, program);
            messages.push_back(warning.Message);
        }
        EXPECT_EQ(messages, c.Warnings);
    }
}

// Vcl.Forms gets a second source file under xml, but the package of vcl holds the unit, so vcl
// wins. Shared.Unit is added as source to rtl and vcl and is in no package, so the library that
// comes first in the catalog wins. The file name in capitals under vcl shows that case makes no
// difference.
TEST_F(ApplicationSbom, AUnitOfTwoLibrariesCountsForTheOneWhosePackageHoldsItElseTheFirstAndNamesBoth)
{
    FDir.Write("Studio/37.0/source/xml/sub/Vcl.Forms.pas", "unit Vcl.Forms;\r\n");
    FDir.Write("Studio/37.0/source/rtl/a/Shared.Unit.pas", "unit Shared.Unit;\r\n");
    FDir.Write("Studio/37.0/source/vcl/b/SHARED.UNIT.PAS", "unit Shared.Unit;\r\n");
    Rescan();
    // Finds out which of the two the catalog lists first instead of assuming it. The loop stops at
    // vcl, so rtlFirst becomes true only when rtl was passed before: the order rtl, vcl gives
    // true, the order vcl, rtl gives false.
    bool rtlFirst = false;
    for (std::size_t i = 0; i < FCatalog.Count() && FCatalog[i].Folder() != "vcl"; ++i)
        rtlFirst = rtlFirst || FCatalog[i].Folder() == "rtl";
    struct TCase {
        const char* Unit;
        std::string CountedFor;
        std::string Other;
    };
    const std::vector<TCase> cases = {
        {"Vcl.Forms", "vcl", "xml"},
        {"Shared.Unit", rtlFirst ? "rtl" : "vcl", rtlFirst ? "vcl" : "rtl"},
    };
    // Each program contains just the one unit, so exactly one warning and one component may come
    // out. Two components would mean that the unit was counted for both libraries.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Unit);
        Testing::TPeImage image;
        image.Dll = false;
        image.RcData["PACKAGEINFO"] = Testing::PackageInfoBytes({Testing::PackageInfoProgram, {}, {{0, c.Unit}}, {}});
        const std::string program = FDir / "Programs/Twice.exe";
        image.WriteFile(program);
        const TApplicationSbom sbom = Make({program});
        ASSERT_EQ(sbom.Warnings.size(), 1u);
        EXPECT_EQ(sbom.Warnings[0].Item, program);
        EXPECT_EQ(sbom.Warnings[0].Message, std::string("Unit ") + c.Unit + " is found in " + c.CountedFor +
                                                " and in " + c.Other + " - counted for " + c.CountedFor);
        const auto components = sbom.Document.Root().Find("components")->Elements();
        ASSERT_EQ(components.size(), 1u);
        EXPECT_EQ(components[0].FindText("bom-ref"), MakePurl(Library(c.CountedFor)));
    }
}

// The purl already holds percent escapes, and inside a fragment each percent sign has to be
// escaped again: %C3%BC in the purl becomes %25C3%25BC in the link. Decoding the fragment once
// then gives back the purl as it is written in the bom-ref.
TEST_F(ApplicationSbom, TheBomLinkToALibraryOfANonAsciiFolderEncodesThePercentSignsOfItsPurl)
{
    // "\xBC" and "c" are kept apart, as "\xBCc" would be one escape.
    const std::string folder = std::string("B\xC3\xBC") + "cherei";
    FDir.Write("Studio/37.0/source/" + folder + "/B\xC3\xBC.Unit.pas", "unit B\xC3\xBC.Unit;\r\n");
    Rescan();
    // SetUp wrote its anchors before this folder existed, so the new library needs its own,
    // followed by another scan.
    TCdxWriter(FInstallation).WriteSbom(Library(folder));
    Rescan();
    const TRadLib& lib = Library(folder);
    const std::string purl = MakePurl(lib);
    // The purl holds the folder name in lower case. The "@" in the search text makes sure that the
    // name found is the one directly before the version.
    const std::size_t folderAt = purl.find("b%C3%BCcherei@");
    ASSERT_NE(folderAt, std::string::npos) << purl;
    const auto anchor = ParseJson(Testing::ReadAll(lib.SbomFile()));
    // Takes the purl apart around the folder name: the part before it and the part from "@" on are
    // kept, and only the name is swapped for its form with doubled escapes.
    const std::string expected = "urn:cdx:" + std::string(anchor->Root().FindText("serialNumber")->substr(9)) + "/1#" +
                                 purl.substr(0, folderAt) + "b%25C3%25BCcherei" + purl.substr(purl.find('@'));

    Testing::TPeImage image;
    image.Dll = false;
    // The unit is named in lower case here, unlike the source file, so it is found only if the
    // match ignores case.
    image.RcData["PACKAGEINFO"] =
        Testing::PackageInfoBytes({Testing::PackageInfoProgram, {}, {{0, "b\xC3\xBC.unit"}}, {}});
    const std::string program = FDir / "Programs/Reader.exe";
    image.WriteFile(program);
    const TApplicationSbom application = Make({program});
    const auto components = application.Document.Root().Find("components")->Elements();
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0].FindText("bom-ref"), purl);
    EXPECT_EQ(LinkOf(components[0]), expected);

    const TInstallationSbom installation = MakeInstallationSbom(FCatalog, FInstallation);
    // The position of the library in the installation is not known here, so the components are
    // searched; exactly one may have both the purl and the link.
    std::size_t linked = 0;
    for (const TJsonValue& component : installation.Document.Root().Find("components")->Elements())
        if (component.FindText("bom-ref") == purl && LinkOf(component) == expected)
            ++linked;
    EXPECT_EQ(linked, 1u);
}

// A readable program comes first in the list, so the test also shows that one bad file makes the
// whole call fail instead of being left out of the document.
TEST_F(ApplicationSbom, AFileThatCannotBeReadOrIsNoPeImageRaisesNamingIt)
{
    const std::string text = FDir.Write("Programs/readme.txt", "not a program");
    for (const std::string& file : {text, FDir / "Programs/missing.exe"}) {
        SCOPED_TRACE(file);
        try {
            Make({Program("PackagedDemo.exe"), file});
            // Reached only when Make returns normally; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EProgramFile& E) {
            EXPECT_NE(E.Message().find(file), std::string::npos) << E.Message();
        }
    }
}

// Here the catalog alone decides what is listed: every library appears, in catalog order, external
// ones included. No program is involved, so no component may carry a linkage.
TEST_F(ApplicationSbom, TheInstallationSbomListsEveryLibraryWithItsLinkAndTheScansDependencies)
{
    const TInstallationSbom sbom = MakeInstallationSbom(FCatalog, FInstallation);
    EXPECT_TRUE(sbom.Warnings.empty()) << sbom.Warnings.front().Message;
    const TJsonValue& root = sbom.Document.Root();
    const TJsonValue& subject = *root.Find("metadata")->Find("component");
    EXPECT_EQ(subject.FindText("type"), "platform");
    EXPECT_EQ(subject.FindText("name"), "RAD Studio 37.0");
    EXPECT_EQ(subject.FindText("version"), "37.0.57242.3601");
    EXPECT_EQ(subject.Find("supplier")->FindText("name"), "Embarcadero Technologies, Inc.");
    const auto components = root.Find("components")->Elements();
    ASSERT_EQ(components.size(), FCatalog.Count());
    const auto graph = DependencyGraph(root);
    for (std::size_t i = 0; i < FCatalog.Count(); ++i) {
        const TRadLib& lib = FCatalog[i];
        SCOPED_TRACE(lib.Folder());
        EXPECT_EQ(components[i].FindText("bom-ref"), MakePurl(lib));
        // SetUp writes no anchor for external libraries, so their link has to be empty.
        EXPECT_EQ(LinkOf(components[i]), lib.IsExternal() ? "" : AnchorLink(lib.Folder()));
        EXPECT_EQ(PropertyOf(components[i], "radstudio:external") != nullptr, lib.IsExternal());
        EXPECT_EQ(PropertyOf(components[i], "radstudio:linkage"), nullptr);
        std::vector<std::string> on;
        for (const TRadLib* dependency : lib.Dependencies())
            on.push_back(MakePurl(*dependency));
        EXPECT_EQ(graph.at(MakePurl(lib)), on);
    }
    // Only the number is compared: the platform itself must depend on as many refs as there are
    // libraries.
    EXPECT_EQ(graph.at(std::string(*subject.FindText("bom-ref"))).size(), FCatalog.Count());
}

// An unsuitable document gives an empty string, not an exception or a partial link.
TEST(BomLink, OnlyASerialNumberVersionAndSubjectOfTheRightFormMakeALink)
{
    const std::string uuid = "3e671687-395b-41f5-a30f-a58921a69b79";
    // The arguments are inserted as raw JSON, quotes included, so a case can give the version as a
    // number or as a string.
    const auto document = [](const std::string& aSerial, const std::string& aVersion, const std::string& aRef) {
        return "{\"serialNumber\": " + aSerial + ", \"version\": " + aVersion +
               ", \"metadata\": {\"component\": {\"bom-ref\": " + aRef + "}}}";
    };
    struct TCase {
        std::string Serial;
        std::string Version;
        std::string Ref;
        std::string Link;
    };
    // Only the first case is valid, and its space becomes %20 in the link. Each of the others
    // breaks one rule: the version is a string, zero or a fraction, the UUID is in upper case, the
    // "urn:uuid:" prefix is missing, or the bom-ref is empty.
    const std::vector<TCase> cases = {
        {"\"urn:uuid:" + uuid + "\"", "3", "\"pkg:radstudio/a b\"", "urn:cdx:" + uuid + "/3#pkg:radstudio/a%20b"},
        {"\"urn:uuid:" + uuid + "\"", "\"3\"", "\"x\"", ""},
        {"\"urn:uuid:" + uuid + "\"", "0", "\"x\"", ""},
        {"\"urn:uuid:" + uuid + "\"", "1.5", "\"x\"", ""},
        {"\"urn:uuid:3E671687-395B-41F5-A30F-A58921A69B79\"", "1", "\"x\"", ""},
        {"\"" + uuid + "\"", "1", "\"x\"", ""},
        {"\"urn:uuid:" + uuid + "\"", "1", "\"\"", ""},
    };
    for (const TCase& c : cases) {
        const std::string text = document(c.Serial, c.Version, c.Ref);
        const auto parsed = ParseJson(text);
        // Makes sure that an empty link comes from the rule under test and not from JSON that did
        // not parse.
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(BomLinkOfDocument(parsed->Root()), c.Link) << text;
    }
}

// Encoding works on single bytes, so the two UTF-8 bytes of one letter become %C3%BC. The percent
// sign is always encoded, even in text that looks escaped: %20 turns into %2520. Encoding the same
// text twice therefore changes it again, so it must be done exactly once.
TEST(BomLink, TheFragmentHoldsWhatAUriFragmentMayAndEncodesTheRest)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pkg:radstudio/delphi/vcl@37.0.1", "pkg:radstudio/delphi/vcl@37.0.1"},
        {"pkg:radstudio/data%20tools", "pkg:radstudio/data%2520tools"},
        {"a b#c", "a%20b%23c"},
        {"x?y=1&z!", "x?y=1&z!"},
        {"\xC3\xBC[]", "%C3%BC%5B%5D"},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(PercentEncodeFragment(text), encoded) << text;
}

}  // namespace
}  // namespace Ledgerwick
