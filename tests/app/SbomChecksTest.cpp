/*
 * Checks which libraries a comparison of stored SBOMs with a fresh scan calls outdated, and the
 * first reason it gives. The fixture builds an installation from a JSON description, scans it,
 * writes an SBOM for each library of its own and keeps the texts by folder. Tests lay these texts
 * into copies built from an edited description, so that a reported difference comes from the edit.
 * Check scans a root, runs the core's check and reduces the result to a map that is compared
 * whole, so a library outdated without being expected fails the test too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "app/CommandCore.h"
#include "app/SbomChecks.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Path.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TextEdit.h"

namespace Ledgerwick {
namespace {

/// Folder to first reason, for the outdated SBOMs only.
using Outdated = std::map<std::string, std::string>;

std::string ReadText(const std::string& aPath)
{
    // Binary here and in WriteText, so that an SBOM is carried into a copy byte for byte. A file
    // that cannot be opened gives an empty text, not an exception.
    std::ifstream in(aPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& aPath, const std::string& aText)
{
    // The temporary stream is flushed and closed at the end of the statement, so a read that
    // follows sees the whole text.
    std::ofstream(aPath, std::ios::binary) << aText;
}

using Testing::Replaced;

/// The sample installation with an SBOM written now for every library of its own (the sample's hand-made one of
/// soap replaced), and the same SBOMs laid into changed copies of it.
class SbomChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        FDescription = ReadText(Testing::SampleDescriptionPath());
        const std::string root = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir / "first");
        const TInstallation installation(root);
        TRadLibCatalog catalog;
        catalog.Scan(installation);
        const TCdxWriter writer(installation);
        for (std::size_t i = 0; i < catalog.Count(); ++i) {
            if (catalog[i].IsExternal())
                continue;
            const std::string path = writer.WriteSbom(catalog[i]);
            // The name comes from the path the writer returned, so Changed lays the file down
            // under the writer's own name.
            FSboms[catalog[i].Folder()] = {ExtractFileName(path), ReadText(path)};
        }
        FFirstRoot = root;
    }

    /// The installation that the description with one change describes, holding the SBOMs written before.
    std::string Changed(const std::string& aFrom, const std::string& aTo, const std::string& aName)
    {
        // The name serves twice: "import-added" gives import-added.json and the installation
        // folder import-added. Calls within one test therefore need different names.
        const std::string description = FDir / (aName + ".json");
        WriteText(description, Replaced(FDescription, aFrom, aTo));
        const std::string root = Testing::BuildSampleInstallation(description, FDir / aName);
        // This runs after the build, because WriteText creates no folders: each library's folder
        // must already exist in the copy.
        for (const auto& [folder, sbom] : FSboms)
            WriteText(PathJoin(PathJoin(PathJoin(root, "source"), folder), sbom.first), sbom.second);
        return root;
    }

    // The core is taken by value, so a test can replace one step of it and leave the standard core
    // alone for others.
    static Outdated Check(const std::string& aRoot, TSbomChecks* aChecks = nullptr,
                          TCommandCore aCore = TCommandCore::Standard())
    {
        const TInstallation installation(aRoot);
        TRadLibCatalog catalog;
        catalog.Scan(installation);
        const TSbomChecks checks = aCore.CheckSboms(catalog, installation);
        EXPECT_EQ(checks.size(), catalog.Count());
        Outdated outdated;
        for (std::size_t i = 0; i < checks.size(); ++i) {
            // An external library must stay uncompared even if it has an SBOM file, and a library
            // of the installation's own must be compared exactly when it has one.
            EXPECT_EQ(checks[i].Compared, !catalog[i].IsExternal() && !catalog[i].SbomFile().empty())
                << catalog[i].Folder();
            if (checks[i].Outdated())
                outdated[catalog[i].Folder()] = checks[i].Differences.front();
        }
        if (aChecks != nullptr)
            *aChecks = checks;
        return outdated;
    }

    Testing::TTempDir FDir;
    std::string FDescription;
    std::string FFirstRoot;
    /// Folder to the SBOM's file name and text.
    std::map<std::string, std::pair<std::string, std::string>> FSboms;
};

TEST_F(SbomChecks, FreshlyWrittenSbomsAreCurrentAndTheSamplesOwnIsNot)
{
    EXPECT_EQ(Check(FFirstRoot), Outdated{});
    // Built without the SBOMs from SetUp, so soap keeps its hand-made one. In a reason, the stored
    // value stands left of the arrow and the installation's present value right of it.
    const std::string sample = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir / "sample");
    EXPECT_EQ(Check(sample), (Outdated{{"soap", "description: (none) -> Embarcadero SOAP Run-Time"}}));
}

TEST_F(SbomChecks, AChangedInstallationMakesTheLibraryAndThoseThatNameItOutdated)
{
    // The version is part of the package URL, so a new version of vcl also shows up as a changed
    // dependency in data, which imports it.
    const std::string vcl = "pkg:radstudio/delphi/vcl@37.0.57242.3601";
    struct TCase {
        const char* Name;
        std::string From;
        std::string To;
        Outdated Expected;
    };
    // A version.txt of 9.9 overrides the package's 37.0.57242.3601, while without one the
    // package's file version counts. The import cases touch only the importing library, as vcl
    // itself stays the same. The last one drops both VCL370.BPL and vcl370.bpl, since the list
    // names the package in two spellings.
    const std::vector<TCase> cases = {
        {"version.txt",
         "{ \"name\": \"vcl\" }",
         "{ \"name\": \"vcl\", \"files\": { \"version.txt\": \"9.9\" } }",
         {{"vcl", "version: 37.0.57242.3601 -> 9.9"},
          {"data", "dependency changed: " + vcl + " -> pkg:radstudio/delphi/vcl@9.9"}}},
        {"package-version",
         "\"file\": \"vcl370.bpl\", \"fileVersion\": \"37.0.57242.3601\"",
         "\"file\": \"vcl370.bpl\", \"fileVersion\": \"37.0.57242.3602\"",
         {{"vcl", "version: 37.0.57242.3601 -> 37.0.57242.3602"},
          {"data", "dependency changed: " + vcl + " -> pkg:radstudio/delphi/vcl@37.0.57242.3602"}}},
        {"import-added",
         "\"Embarcadero XML Run-Time\",\n      \"imports\": [\"rtl370.bpl\"]",
         "\"Embarcadero XML Run-Time\",\n      \"imports\": [\"rtl370.bpl\", \"vcl370.bpl\"]",
         {{"xml", "dependency added: " + vcl}}},
        {"import-removed",
         "\"imports\": [\"VCL370.BPL\", \"rtl370.bpl\", \"rtl290.bpl\", \"vcl370.bpl\",",
         "\"imports\": [\"rtl370.bpl\", \"rtl290.bpl\",",
         {{"data", "dependency removed: " + vcl}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from the unedited description and gets a copy of its own, so the edits
        // do not add up.
        EXPECT_EQ(Check(Changed(c.From, c.To, c.Name)), c.Expected);
    }
}

TEST_F(SbomChecks, AMemberAddedByHandKeepsAnSbomCurrent)
{
    // Replacing a text by itself gives an unchanged copy that holds the SBOMs written in SetUp.
    const std::string root = Changed("{ \"name\": \"rtl\" }", "{ \"name\": \"rtl\" }", "same");
    const std::string rtl = PathJoin(PathJoin(PathJoin(root, "source"), "rtl"), "rtl.CDX.json");
    // Adds a hashes member and puts one more licence in front of those the writer listed; the
    // comparison must pass over both. The 64 characters are the length of a SHA-256 digest in hex.
    WriteText(rtl, Replaced(ReadText(rtl), "\"licenses\": [",
                            "\"hashes\": [{\"alg\": \"SHA-256\", \"content\": \"" + std::string(64, 'a') +
                                "\"}], \"licenses\": [{\"license\": {\"id\": \"Apache-2.0\"}},"));
    EXPECT_EQ(Check(root), Outdated{});
}

TEST_F(SbomChecks, AnUnreadableOrBrokenSbomIsOutdatedWithItsReason)
{
    const std::string root = Changed("{ \"name\": \"rtl\" }", "{ \"name\": \"rtl\" }", "same");
    // The text breaks off inside a string, so it is no JSON at all.
    WriteText(PathJoin(PathJoin(PathJoin(root, "source"), "xml"), "xml.CDX.json"), "{\"bomFormat\": \"Cyclone");
    TCommandCore core = TCommandCore::Standard();
    // A file that cannot be read is hard to make for a test run as root; the read is stood in for.
    core.CheckSboms = [](const TRadLibCatalog& aCatalog, const TInstallation& aInstallation) {
        // Only the reader is replaced; the comparison is the real one. The exception's text
        // becomes the reason for vcl, and the check must still go on to the other libraries, which
        // the entry for xml shows.
        return CheckSboms(aCatalog, aInstallation, [](const std::string& aFileName) -> std::string {
            if (ExtractFileName(aFileName) == "vcl.CDX.json")
                throw std::runtime_error("Permission denied");
            return ReadText(aFileName);
        });
    };
    EXPECT_EQ(Check(root, nullptr, core), (Outdated{{"vcl", "cannot read: Permission denied"},
                                                    {"xml", "not a CycloneDX document (no JSON text)"}}));
}

}  // namespace
}  // namespace Ledgerwick
