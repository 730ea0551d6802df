/*
 * Checks what an installation object derives from its root path alone and what it reads from the
 * files in bin. The fixture writes small PE images into a scratch folder, and Make hands the
 * installation an opener that counts each open by file name in FOpens. The first test expects that
 * map to stay empty while only names are made. The second asks for the same facts twice and
 * expects one open for each existing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.Installation.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

/// A bin folder with a versioned IDE, a package with a description resource, one with only a FileDescription and
/// a file that is no PE image; the installation made of it counts its opens.
class Installation : public ::testing::Test {
protected:
    void SetUp() override
    {
        Testing::TPeImage ide;
        ide.Dll = false;
        ide.FileVersion = Testing::TVersionNumbers{37, 0, 1, 2};
        ide.Strings = {{0x0409, 1200, {{"LegalCopyright", "(c) Studio"}}}};
        ide.WriteFile(FDir / "37.0/bin/bds.exe");
        Testing::TPeImage rtl;
        rtl.FileVersion = Testing::TVersionNumbers{1, 2, 3, 4};
        rtl.Strings = {{0x0409, 1200, {{"FileDescription", "rtl file"}}}};
        // The blanks around the text are there to be trimmed: the test expects "rtl package".
        rtl.RcData["DESCRIPTION"] = Testing::Utf16z(" rtl package ");
        // The package names itself among its imports, and the facts are expected to list the names
        // just as they stand here.
        rtl.Imports = {"kernel32.dll", "rtl370.bpl"};
        rtl.WriteFile(FDir / "37.0/bin/rtl370.bpl");
        // The copy keeps the version strings, so once the resource is cleared only "rtl file" is
        // left as its description. The file name is in capitals, so that a lookup by "vcl" must
        // find another spelling where names are case-sensitive.
        Testing::TPeImage vcl = rtl;
        vcl.RcData.clear();
        vcl.WriteFile(FDir / "37.0/bin/VCL370.bpl");
        FDir.Write("37.0/bin/text370.bpl", "no image");
    }

    std::unique_ptr<TInstallation> Make(const std::string& aRoot)
    {
        return std::make_unique<TInstallation>(
            aRoot, false, [this](const std::string& aPath, const TInstallationBoundary& aBoundary) {
                // The key is the bare file name, so the counts do not depend on the scratch
                // folder. The lambda holds this, so the installation must not outlive the fixture.
                ++FOpens[ExtractFileName(aPath)];
                return std::make_unique<TReadOnlyFile>(aPath, &aBoundary);
            });
    }

    Testing::TTempDir FDir;
    std::map<std::string, int> FOpens;
};

TEST_F(Installation, TheRootIsCanonicalAndTheNamesAreMadeFromIt)
{
    const auto installation = Make(FDir / "37.0/bin/../.");
    EXPECT_EQ(installation->Root(), FDir / "37.0");
    EXPECT_EQ(installation->Boundary().GivenRoot(), installation->Root());
    EXPECT_EQ(installation->ResolvedRoot(), ResolvedPath(FDir / "37.0"));
    EXPECT_EQ(installation->VersionLabel(), "37.0");
    EXPECT_EQ(installation->PackageSuffix(), "370");
    EXPECT_EQ(installation->BinFolder(), FDir / "37.0/bin");
    EXPECT_EQ(installation->PackageFile("vcl"),
              FDir / (Testing::NamesFoldCase ? "37.0/bin/vcl370.bpl" : "37.0/bin/VCL370.bpl"));
    // A character that Windows forbids in paths is refused on every system when the name is made,
    // before a file is looked for.
    EXPECT_THROW(installation->PackageFile("v|cl"), EArgumentError);
    EXPECT_TRUE(FOpens.empty()) << "nothing is read before it is asked for";
}

TEST_F(Installation, EachFileIsOpenedOnceForAllItsFacts)
{
    const auto installation = Make(FDir / "37.0");
    // The second round must be answered from the facts kept by the first, or the counts at the end
    // would be 2.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(installation->Ide().FileVersion, "37.0.1.2");
        EXPECT_EQ(installation->Ide().LegalCopyright, "(c) Studio");
        const TPackageFacts& rtl = installation->Package(installation->PackageFile("rtl"));
        EXPECT_TRUE(rtl.Exists);
        EXPECT_EQ(rtl.FileVersion, "1.2.3.4");
        EXPECT_EQ(rtl.Description, "rtl package");
        EXPECT_EQ(rtl.Imports, (std::vector<std::string>{"kernel32.dll", "rtl370.bpl"}));
        EXPECT_EQ(installation->Package(installation->PackageFile("vcl")).Description, "rtl file")
            << "without a description resource the FileDescription";
        const TPackageFacts& text = installation->Package(installation->PackageFile("text"));
        EXPECT_TRUE(text.Exists);
        // Joining the two texts checks with one comparison that both are empty.
        EXPECT_EQ(text.FileVersion + text.Description, "");
        EXPECT_TRUE(text.Imports.empty());
        EXPECT_FALSE(installation->Package(installation->PackageFile("fmx")).Exists);
    }
    // The whole map is compared, so an entry for fmx370.bpl would fail the test as surely as a
    // second open.
    const std::map<std::string, int> once = {{"bds.exe", 1},
                                             {"rtl370.bpl", 1},
                                             {Testing::NamesFoldCase ? "vcl370.bpl" : "VCL370.bpl", 1},
                                             {"text370.bpl", 1}};
    EXPECT_EQ(FOpens, once) << "a missing package is not opened";
}

}  // namespace
}  // namespace Ledgerwick
