/*
 * Checks the same containment rules on Windows, against a tree of links prepared beforehand and
 * named by an environment variable. Without that variable the tests are skipped. One test reads
 * and lists through an active boundary, the other writes through it and then looks at the outside
 * folder without one. The second changes the prepared tree, which no test here restores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/Path.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// The folder with the links that plant_links.sh made from the Linux side, as a Windows path.
std::string Planted(const std::string& aRelative = "")
{
    const char* folder = std::getenv("LEDGERWICK_PLANTED_LINKS");
    // A std::string must not be made from a null pointer, which getenv returns for an unset
    // variable. The empty path that results is what SetUp takes as the sign to skip.
    std::string path = folder == nullptr ? std::string() : folder;
    path = PathJoin(path, aRelative);
    // The tests write names with forward slashes. Converting them here gives the calls and the
    // expected messages the same spelling.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

class ContainmentWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp keeps the test body from running, so the tests need no check of
        // their own.
        if (Planted().empty())
            GTEST_SKIP() << "no planted links";
    }
};

// The links were planted from the Linux side: Wine shows them as what they lead to, so the walk tells them by
// their final paths. Junctions and Windows symbolic links cannot be made under Wine.
TEST_F(ContainmentWindows, EveryLinkBelowTheRootIsReadAsALinkWhateverItsTarget)
{
    const TInstallationBoundary boundary(Planted("37.0"), true);
    // An inactive boundary follows links, which would make the checks below meaningless, so the
    // test stops here.
    ASSERT_TRUE(boundary.Active());
    for (const char* link : {"37.0/source/xml/version.txt", "37.0/source/xml/inside.CDX.json"}) {
        const std::string path = Planted(link);
        try {
            ReadFileBytes(path, &boundary);
            ADD_FAILURE() << link << " was read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file \"" + path + "\": it is a link");
        }
        EXPECT_EQ(boundary.KindOf(path), TBelowKind::bkLink) << link;
    }
    EXPECT_EQ(boundary.KindOf(Planted("37.0/source/evil")), TBelowKind::bkLink);
    // A path behind the linked folder gets the same answer as the folder itself; that secret.txt
    // could be reached there is not revealed.
    EXPECT_EQ(boundary.KindOf(Planted("37.0/source/evil/secret.txt")), TBelowKind::bkLink);
    EXPECT_EQ(boundary.KindOf(Planted("37.0/source/other/real.json")), TBelowKind::bkFile);
    EXPECT_EQ(ReadFileBytes(Planted("37.0/source/other/real.json"), &boundary), "old");
    // Starts false so that a listing without evil fails too, and not just one that shows it as a
    // folder.
    bool evilIsLink = false;
    for (const TDirEntry& entry : ListDirectory(Planted("37.0/source"), &boundary))
        evilIsLink = evilIsLink || (entry.Name == "evil" && entry.IsLink && !entry.IsDirectory);
    EXPECT_TRUE(evilIsLink);
    // Shows that version.txt really leads to a readable file, so the refusals above came from the
    // boundary and not from a broken link.
    EXPECT_EQ(ReadFileBytes(Planted("37.0/source/xml/version.txt")), "secret") << "without a boundary it is followed";
}

TEST_F(ContainmentWindows, AWriteThroughALinkedFolderIsRefusedAndALinkAtTheNameIsReplaced)
{
    // After this test xml.CDX.json is a plain file. A second run on the same tree would still
    // pass, but would no longer show a link being replaced.
    const TInstallationBoundary boundary(Planted("37.0"), true);
    const std::string sbom = Planted("37.0/source/evil/evil.CDX.json");
    try {
        WriteFileInside(boundary, sbom, "sbom");
        ADD_FAILURE() << "written through a linked folder";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot create file \"" + sbom + "\": it is a link: \"" + Planted("37.0/source/evil") + "\"");
    }
    WriteFileInside(boundary, Planted("37.0/source/xml/xml.CDX.json"), "replaced");
    EXPECT_EQ(Testing::ReadAll(Planted("37.0/source/xml/xml.CDX.json")), "replaced");
    EXPECT_EQ(boundary.KindOf(Planted("37.0/source/xml/xml.CDX.json")), TBelowKind::bkFile) << "the link is gone";
    const auto outside = ListDirectory(Planted("outside"));
    // Stops the test on any other count, since the next line reads the first element.
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].Name, "secret.txt");
    EXPECT_EQ(Testing::ReadAll(Planted("outside/secret.txt")), "secret");
    EXPECT_EQ(Testing::ReadAll(Planted("37.0/source/other/real.json")), "old");
}

}  // namespace
}  // namespace Ledgerwick
