// The tool run with administrator rights over an installation into which someone has planted links that lead out
// of it, and the same without those rights, which follows them as the user could anyway.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/ProcessToken.h"
#include "tests/cli/CliRun.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "tests/fixtures/Unprivileged.h"

namespace Ledgerwick {
namespace {

using Testing::ReadAll;
using Testing::RunTool;

// Everything lies in one temporary folder: the installation below Studio/37.0 and, beside it, a
// folder named outside. Links planted by the tests lead from the first into the second, so a text
// or file name from outside that turns up in the output, or a change out there, shows that a link
// was followed.
class CliContainment : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalog names evil, but no such folder is made here. Two tests plant it as a link;
        // in the others it stays absent and adds nothing to the counts.
        FDir.Write("Studio/37.0/source/catalog.json",
                   R"({"libraries": [{"folder": "xml"}, {"folder": "rtl"}, {"folder": "evil"}]})");
        FDir.Write("Studio/37.0/source/xml/version.txt", "1.0\n");
        FDir.MakeDir("Studio/37.0/source/rtl");
        FDir.Write("outside/version.txt", "9.9-secret\n");
        FDir.Write("outside/target.txt", "root-only");
        // The same bom-ref stands here twice so that validating the file gives a finding that
        // quotes it. SECRET-REF in the output thus tells that the file was read.
        FDir.Write("outside/doc.json", R"({"bomFormat": "CycloneDX", "specVersion": "1.7",
            "components": [{"bom-ref": "SECRET-REF"}, {"bom-ref": "SECRET-REF"}]})");
        FDir.MakeDir("outside/lib");
    }

    // With no argument the path ends in a separator, so the tool is also given its root in that
    // form, while the messages are expected to name paths with single separators.
    std::string Root(const std::string& aRelative = "") const { return FDir / ("Studio/37.0/" + aRelative); }
    std::string Outside(const std::string& aRelative = "") const { return FDir / ("outside/" + aRelative); }

    void Link(const std::string& aTarget, const std::string& aLink) const { Testing::PlantLink(aTarget, aLink); }

    std::vector<std::string> OutsideNames() const { return Testing::EntryNames(Outside()); }

    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
};

TEST_F(CliContainment, ReadsThroughLinksOutOfTheInstallationAreRefusedWithAWarningNamingThem)
{
    // Links are refused only when the process is elevated. Without those rights they are followed,
    // as the last test shows, and the expectations below would fail.
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    Link(Outside("version.txt"), Root("source/xml/version.txt"));
    Link(Outside("doc.json"), Root("source/rtl/rtl.CDX.json"));
    Link(Outside("lib"), Root("source/evil"));

    const auto scan = RunTool({"scan", "--root", Root()});
    EXPECT_NE(scan.Out.find("File not read - link leads outside the installation: " + Root("source/xml/version.txt")),
              std::string::npos)
        << scan.Out;
    EXPECT_NE(scan.Out.find("Folder left out - link leads outside the installation: " + Root("source/evil")),
              std::string::npos)
        << scan.Out;
    EXPECT_NE(scan.Out.find("File not read - link leads outside the installation: " + Root("source/rtl/rtl.CDX.json")),
              std::string::npos)
        << scan.Out;
    // The warning alone does not prove that the content stayed out of the report, so the text
    // behind the link is looked for as well.
    EXPECT_EQ(scan.Out.find("9.9-secret"), std::string::npos) << scan.Out;

    const auto validate = RunTool({"validate", "--root", Root()});
    EXPECT_NE(validate.Out.find("error: <file> - cannot read \"" + Root("source/rtl/rtl.CDX.json") +
                                "\": Cannot open file \"" + Root("source/rtl/rtl.CDX.json") +
                                "\": link leads outside the installation"),
              std::string::npos)
        << validate.Out;
    EXPECT_EQ(validate.Out.find("SECRET-REF"), std::string::npos) << validate.Out;
    EXPECT_EQ(validate.Code, TExitCode::ecFailed);

    // Named on the command line, a file is read as named.
    EXPECT_NE(RunTool({"validate", Root("source/rtl/rtl.CDX.json")}).Out.find("SECRET-REF"), std::string::npos);
}

TEST_F(CliContainment, ACatalogLinkedOutsideCountsAsAbsent)
{
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    // The outside catalog is well formed and its display name is found nowhere else, so reading it
    // would put "From outside" into the report instead of ending the scan.
    FDir.Write("outside/catalog.json", R"({"libraries": [{"folder": "xml", "display": "From outside"}]})");
    Link(Outside("catalog.json"), Root("source/catalog.json"));
    const auto scan = RunTool({"scan", "--json", "--root", Root()});
    EXPECT_EQ(scan.Out.find("From outside"), std::string::npos) << scan.Out;
    // Here no other place holds a catalog.
    EXPECT_NE(scan.Out.find("Scan failed: No catalog.json found."), std::string::npos) << scan.Out;
}

TEST_F(CliContainment, GenerateWritesNothingThroughALinkOutOfTheInstallation)
{
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    // The two links cover both ways of writing outside: target.txt exists and would be
    // overwritten, while new.json does not exist and would be created.
    Link(Outside("target.txt"), Root("source/xml/xml.CDX.json"));
    Link(Outside("new.json"), Root("source/rtl/rtl.CDX.json"));
    const auto generate = RunTool({"generate", "--overwrite", "--root", Root()});
    EXPECT_EQ(generate.Code, TExitCode::ecFailed);
    for (const char* library : {"xml", "rtl"}) {
        const std::string sbom = Root(std::string("source/") + library + "/" + library + ".CDX.json");
        EXPECT_NE(generate.Out.find("[Error] " + std::string(library) + ": Cannot create file \"" + sbom +
                                    "\": link leads outside the installation: \"" + sbom + "\""),
                  std::string::npos)
            << generate.Out;
    }
    EXPECT_NE(generate.Out.find("Done: 0 created, 0 skipped, 2 errors, 0 failed validation."), std::string::npos)
        << generate.Out;
    EXPECT_EQ(ReadAll(Outside("target.txt")), "root-only");
    // The whole list is compared, so a new.json created through the rtl link would show as an
    // extra name.
    EXPECT_EQ(OutsideNames(), (std::vector<std::string>{"doc.json", "lib", "target.txt", "version.txt"}));
}

TEST_F(CliContainment, WithoutAdministratorRightsLinksAreFollowedAsTheUserCould)
{
    // The tree must be readable to another user before the rights are dropped. The iterator below
    // does not visit its starting folder, which is why that one gets its mode separately.
    Link(Outside("version.txt"), Root("source/xml/version.txt"));
    Link(Outside("lib"), Root("source/evil"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FDir.Path()))
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    ::chmod(FDir.Path().c_str(), 0755);
    // The catalog is scanned directly instead of through the tool, and the checks are folded into
    // one bool as the result. It is true only if the linked folder was listed, the linked version
    // was read and no warning was given.
    EXPECT_TRUE(Testing::RunUnprivileged([&] {
        TRadLibCatalog catalog;
        catalog.Scan(Root());
        bool evil = false;
        bool secret = false;
        for (std::size_t i = 0; i < catalog.Count(); ++i) {
            evil = evil || catalog[i].Folder() == "evil";
            secret = secret || catalog[i].TxtVersion() == "9.9-secret";
        }
        return evil && secret && catalog.Warnings().empty();
    }));
}

}  // namespace
}  // namespace Ledgerwick
