// The tool run with administrator rights over an installation into which someone has planted links that lead out
// of it, and the same without those rights, which follows them as the user could anyway.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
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

// Links planted where the scan reads: each gets the same words whatever it leads to, and nothing it leads to is
// read.
TEST_F(CliContainment, EveryLinkTheScanWouldReadIsRefusedInTheSameWords)
{
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    FDir.Write("Studio/37.0/bin/inside.txt", "7.7-inside\n");
    const std::string targets[] = {Outside("version.txt"), Outside("missing.txt"), "../../bin/inside.txt"};
    for (const std::string& target : targets) {
        Link(target, Root("source/xml/version.txt"));
        Link(Outside("doc.json"), Root("source/rtl/rtl.CDX.json"));
        Link(target == targets[2] ? "../bin" : Outside("lib"), Root("source/evil"));

        const auto scan = RunTool({"scan", "--root", Root()});
        EXPECT_NE(scan.Out.find("[Warning] xml: File not read - it is a link: " + Root("source/xml/version.txt")),
                  std::string::npos)
            << target << "\n"
            << scan.Out;
        EXPECT_NE(scan.Out.find("[Warning] evil: Folder left out - it is a link: " + Root("source/evil")),
                  std::string::npos)
            << target << "\n"
            << scan.Out;
        EXPECT_NE(scan.Out.find("[Warning] rtl: File not read - it is a link: " + Root("source/rtl/rtl.CDX.json")),
                  std::string::npos)
            << target << "\n"
            << scan.Out;
        EXPECT_EQ(scan.Out.find("9.9-secret"), std::string::npos) << scan.Out;
        EXPECT_EQ(scan.Out.find("7.7-inside"), std::string::npos) << "a link inside is not followed either\n"
                                                                  << scan.Out;

        // A linked SBOM is no SBOM of its folder, so nothing is read for it.
        const auto validate = RunTool({"validate", "--root", Root()});
        EXPECT_EQ(validate.Out.find("SECRET-REF"), std::string::npos) << validate.Out;
        EXPECT_NE(validate.Out.find("Validation done: 0 file(s) checked"), std::string::npos) << validate.Out;
    }
    // Named on the command line, a file is read as named.
    EXPECT_NE(RunTool({"validate", Root("source/rtl/rtl.CDX.json")}).Out.find("SECRET-REF"), std::string::npos);
}

TEST_F(CliContainment, ALinkedCatalogCountsAsAbsent)
{
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    FDir.Write("outside/catalog.json", R"({"libraries": [{"folder": "xml", "display": "From outside"}]})");
    Link(Outside("catalog.json"), Root("source/catalog.json"));
    const auto scan = RunTool({"scan", "--json", "--root", Root()});
    EXPECT_EQ(scan.Out.find("From outside"), std::string::npos) << scan.Out;
    // Here no other place holds a catalog.
    EXPECT_NE(scan.Out.find("Scan failed: No catalog.json found."), std::string::npos) << scan.Out;
}

// A package linked out of bin tells nothing of what it leads to: a link to a file there and one to nothing give
// the same dependencies and the same documents, so no run reveals which files outside exist.
TEST_F(CliContainment, ALinkedPackageSaysTheSameWhetherItsTargetExistsOrNot)
{
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    FDir.Write("Studio/37.0/source/catalog.json",
               R"({"libraries": [{"folder": "xml", "bplPrefix": "xmlrtl"}, {"folder": "rtl", "bplPrefix": "rtl"}]})");
    FDir.MakeDir("Studio/37.0/bin");
    std::vector<std::string> outputs;
    for (const std::string& target : {Outside("target.txt"), Outside("missing.bpl")}) {
        Link(target, Root("bin/xmlrtl370.bpl"));
        const auto scan = RunTool({"scan", "--json", "--root", Root()});
        const auto document = RunTool({"installation", "--root", Root(), "--output", FDir / "installation.json"});
        std::string text = ReadAll(FDir / "installation.json");
        for (const char* member : {"\"serialNumber\"", "\"timestamp\""}) {
            const std::size_t at = text.find(member);
            ASSERT_NE(at, std::string::npos) << text;
            text.erase(at, text.find('\n', at) - at);
        }
        EXPECT_NE(scan.Out.find("File not read - it is a link: " + Root("bin/xmlrtl370.bpl")), std::string::npos)
            << scan.Out;
        outputs.push_back(scan.Out + document.Out + text);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
}

// The names of a folder reached through a link are never looked at: a bin folder linked out of the installation
// does not show, through the letter case of a package's path, which names the folder it leads to holds.
TEST_F(CliContainment, ALinkedBinFolderIsNotSearchedForAnotherSpellingOfAPackage)
{
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    FDir.Write("Studio/37.0/source/catalog.json", R"({"libraries": [{"folder": "xml", "bplPrefix": "hidden"}]})");
    FDir.Write("outside/HIDDEN370.bpl", "MZ");
    Link(FDir / "outside", Root("bin"));
    const auto scan = RunTool({"scan", "--root", Root()});
    EXPECT_NE(scan.Out.find("File not read - it is a link: " + Root("bin/hidden370.bpl")), std::string::npos)
        << scan.Out;
    EXPECT_EQ(scan.Out.find("HIDDEN"), std::string::npos) << scan.Out;
}

// Links at the SBOM's name are replaced by the new file; a library folder replaced by a link is left out, so
// nothing is written where it leads.
TEST_F(CliContainment, GenerateReplacesALinkAtTheSbomsNameAndWritesNothingWhereALinkLeads)
{
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    FDir.Write("Studio/37.0/bin/bds.exe", "MZ-ide");
    FDir.Write("Studio/37.0/source/evil/evil.CDX.json", "{}");
    const std::string catalog = ReadAll(Root("source/catalog.json"));
    Link("../../bin/bds.exe", Root("source/xml/xml.CDX.json"));
    Link("../catalog.json", Root("source/rtl/rtl.CDX.json"));
    std::filesystem::remove_all(Root("source/evil"));
    Link("../bin", Root("source/evil"));
    const auto generate = RunTool({"generate", "--overwrite", "--root", Root()});
    EXPECT_NE(generate.Out.find("Done: 2 created, 0 skipped, 0 errors, 0 failed validation."), std::string::npos)
        << generate.Out;
    EXPECT_EQ(ReadAll(Root("bin/bds.exe")), "MZ-ide");
    EXPECT_EQ(ReadAll(Root("source/catalog.json")), catalog);
    EXPECT_EQ(Testing::EntryNames(Root("bin")), std::vector<std::string>{"bds.exe"});
    for (const char* library : {"xml", "rtl"}) {
        struct stat info {};
        const std::string sbom = Root(std::string("source/") + library + "/" + library + ".CDX.json");
        ASSERT_EQ(::lstat(sbom.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << sbom;
        EXPECT_EQ(info.st_mode & 07777, 0644u) << sbom;
    }
    EXPECT_EQ(OutsideNames(), (std::vector<std::string>{"doc.json", "lib", "target.txt", "version.txt"}));
}

// The owner of a library folder binds the whole system below it in a mount namespace of their own and points
// version.txt and an SBOM through /proc at a file only root may read: the magic link is a link like any other.
TEST_F(CliContainment, ALinkThroughAUserNamespacesBindMountIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to hand the library folder to another user";
    for (const std::string& folder : {FDir.Path(), FDir / "Studio", Root(), Root("source")})
        ::chmod(folder.c_str(), 0755);
    const std::string library = Root("source/xml");
    FDir.MakeDir("Studio/37.0/source/xml/mnt");
    for (const std::string& path : {library, library + "/mnt"})
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ::chmod(Outside().c_str(), 0700);
    const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups unshare -Urm sh -c "
                                "'mount --rbind / \"$0\" && cd \"$0\" && echo $$ > \"$1/pid\" && exec sleep 30' \"" +
                                library + "/mnt\" \"" + library + "\" >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string pid;
    for (int i = 0; i < 100 && pid.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::filesystem::exists(library + "/pid"))
            pid = ReadAll(library + "/pid");
    }
    if (pid.empty())
        GTEST_SKIP() << "user namespaces with a bind mount are not permitted here";
    pid.erase(pid.find_last_not_of("\n") + 1);
    const std::string through = "/proc/" + pid + "/cwd";
    ASSERT_EQ(ReadAll(through + Outside("version.txt")), "9.9-secret\n") << "root could read it through the link";
    Link(through + Outside("version.txt"), library + "/version.txt");
    Link(through + Outside("doc.json"), library + "/xml.CDX.json");

    const auto scan = RunTool({"scan", "--json", "--root", Root()});
    const auto validate = RunTool({"validate", "--root", Root()});
    ::kill(std::stoi(pid), SIGKILL);
    for (const auto& output : {scan.Out, validate.Out}) {
        EXPECT_EQ(output.find("9.9-secret"), std::string::npos) << output;
        EXPECT_EQ(output.find("SECRET-REF"), std::string::npos) << output;
    }
    EXPECT_NE(scan.Out.find("File not read - it is a link: " + library + "/version.txt"), std::string::npos)
        << scan.Out;
    EXPECT_NE(scan.Out.find("File not read - it is a link: " + library + "/xml.CDX.json"), std::string::npos)
        << scan.Out;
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
