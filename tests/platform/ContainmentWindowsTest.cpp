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
    std::string path = folder == nullptr ? std::string() : folder;
    path = PathJoin(path, aRelative);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

class ContainmentWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Planted().empty())
            GTEST_SKIP() << "no planted links";
    }
};

TEST_F(ContainmentWindows, AReadThroughALinkOutOfTheRootIsRefused)
{
    const std::string versionTxt = Planted("37.0/source/xml/version.txt");
    {
        const TInstallationBoundary boundary(Planted("37.0"), true);
        ASSERT_TRUE(boundary.Active());
        try {
            ReadFileBytes(versionTxt, &boundary);
            ADD_FAILURE() << "read through a link out of the installation";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file \"" + versionTxt + "\": link leads outside the installation");
        }
        EXPECT_FALSE(boundary.LeadsInside(Planted("37.0/source/evil")));
    }
    EXPECT_EQ(ReadFileBytes(versionTxt), "secret") << "without a boundary the link is followed";
}

TEST_F(ContainmentWindows, AWriteThroughALinkOutOfTheRootIsRefusedByName)
{
    const TInstallationBoundary boundary(Planted("37.0"), true);
    for (const char* link : {"37.0/source/evil", "37.0/source/xml/xml.CDX.json"}) {
        const std::string sbom =
            Planted(std::string(link).ends_with(".json") ? link : std::string(link) + "/evil.CDX.json");
        try {
            WriteFileInside(boundary, sbom, "sbom");
            ADD_FAILURE() << link << " was written through";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file \"" + sbom + "\": link leads outside the installation: \"" +
                                       Planted(link) + "\"");
        }
    }
    const auto outside = ListDirectory(Planted("outside"));
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].Name, "secret.txt");
    EXPECT_EQ(Testing::ReadAll(Planted("outside/secret.txt")), "secret");
}

TEST_F(ContainmentWindows, AWriteThroughALinkInsideLandsInTheFolderItLeadsTo)
{
    const TInstallationBoundary boundary(Planted("37.0"), true);
    WriteFileInside(boundary, Planted("37.0/source/xml/inside.CDX.json"), "sbom");
    EXPECT_EQ(Testing::ReadAll(Planted("37.0/source/other/real.json")), "sbom");
    const auto other = ListDirectory(Planted("37.0/source/other"));
    ASSERT_EQ(other.size(), 1u) << "no temporary file is left";
    EXPECT_EQ(other[0].Name, "real.json");
}

}  // namespace
}  // namespace Ledgerwick
