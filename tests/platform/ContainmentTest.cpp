#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "tests/fixtures/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Ledgerwick {
namespace {

using Testing::ReadAll;
using Testing::TTempDir;

// Links of POSIX; the Windows tests find the links that the Linux side planted.
#ifndef _WIN32

// An installation at 37.0 with one library folder, and beside it a folder standing for the rest of the system.
class Containment : public ::testing::Test {
protected:
    void SetUp() override
    {
        FDir.MakeDir("37.0/source/xml");
        FDir.MakeDir("37.0/source/other");
        FDir.Write("outside/secret.txt", "secret");
    }

    std::string Root(const std::string& aRelative = "") const { return FDir / ("37.0/" + aRelative); }
    std::string Outside(const std::string& aRelative = "") const { return FDir / ("outside/" + aRelative); }

    void Link(const std::string& aTarget, const std::string& aLink) const { Testing::PlantLink(aTarget, aLink); }

    std::vector<std::string> OutsideNames() const { return Testing::EntryNames(Outside()); }

    TTempDir FDir;
};

TEST_F(Containment, LinksThatLeadOutsideAreRefusedByNameAndNothingIsWritten)
{
    const struct {
        const char* Case;
        std::string Link;
        std::string Target;
    } cases[] = {
        {"an absolute link at the SBOM's name", "source/xml/xml.CDX.json", Outside("secret.txt")},
        {"a relative link at the SBOM's name", "source/xml/xml.CDX.json", "../../../outside/secret.txt"},
        {"a dangling link at the SBOM's name", "source/xml/xml.CDX.json", Outside("new.txt")},
        {"the library folder", "source/xml", Outside()},
        {"a folder above it", "source", Outside()},
    };
    for (const auto& c : cases) {
        SetUp();
        Link(c.Target, Root(c.Link));
        const TInstallationBoundary boundary(Root(), true);
        try {
            WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "sbom");
            ADD_FAILURE() << c.Case << " was written through";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file \"" + Root("source/xml/xml.CDX.json") +
                                       "\": link leads outside the installation: \"" + Root(c.Link) + "\"")
                << c.Case;
        }
        EXPECT_EQ(ReadAll(Outside("secret.txt")), "secret") << c.Case;
        EXPECT_EQ(OutsideNames(), std::vector<std::string>{"secret.txt"}) << c.Case;
        std::filesystem::remove_all(Root("source"));
    }
}

TEST_F(Containment, LinksInsideAreFollowedAndAnInactiveBoundaryFollowsEveryLink)
{
    FDir.Write("37.0/source/other/real.json", "old");
    Link(Root("source/other/real.json"), Root("source/xml/xml.CDX.json"));
    const TInstallationBoundary boundary(Root(), true);
    WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "absolute inside");
    EXPECT_EQ(ReadAll(Root("source/other/real.json")), "absolute inside");

    Link("../other/new.json", Root("source/xml/xml.CDX.json"));
    WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "dangling inside");
    EXPECT_EQ(ReadAll(Root("source/other/new.json")), "dangling inside");

    Link(Root("source/other"), Root("source/linked"));
    WriteFileInside(boundary, Root("source/linked/linked.CDX.json"), "folder inside");
    EXPECT_EQ(ReadAll(Root("source/other/linked.CDX.json")), "folder inside");
    struct stat info {};
    ASSERT_EQ(::lstat(Root("source/xml/xml.CDX.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays";

    Link(Outside(), Root("source/xml"));
    const TInstallationBoundary inactive(Root(), false);
    WriteFileInside(inactive, Root("source/xml/xml.CDX.json"), "unprivileged");
    EXPECT_EQ(ReadAll(Outside("xml.CDX.json")), "unprivileged");
}

TEST_F(Containment, ARootGivenThroughALinkIsResolvedOnceAndReportedAsGiven)
{
    Link(Root(), FDir / "current");
    const TInstallationBoundary boundary(FDir / "current", true);
    EXPECT_EQ(boundary.GivenRoot(), FDir / "current");
    EXPECT_EQ(boundary.ResolvedRoot(), ResolvedPath(Root()));
    WriteFileInside(boundary, FDir / "current/source/xml/xml.CDX.json", "through the root's link");
    EXPECT_EQ(ReadAll(Root("source/xml/xml.CDX.json")), "through the root's link");
    Link(Outside("secret.txt"), Root("source/xml/version.txt"));
    EXPECT_THROW(TReadOnlyFile(FDir / "current/source/xml/version.txt", &boundary), EInOutError);
}

TEST_F(Containment, ReadsBelowAnActiveRootStayInside)
{
    FDir.Write("37.0/source/other/version.txt", "2.0");
    Link(Outside("secret.txt"), Root("source/xml/version.txt"));
    Link("../other/version.txt", Root("source/xml/inside.txt"));
    Link(Outside("secret.txt"), FDir / "elsewhere.txt");
    {
        const TInstallationBoundary boundary(Root(), true);
        try {
            ReadFileBytes(Root("source/xml/version.txt"), &boundary);
            ADD_FAILURE() << "read through a link out of the installation";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file \"" + Root("source/xml/version.txt") +
                                       "\": link leads outside the installation");
        }
        EXPECT_EQ(ReadFileBytes(Root("source/xml/inside.txt"), &boundary), "2.0");
        EXPECT_EQ(ReadFileBytes(FDir / "elsewhere.txt", &boundary), "secret")
            << "a file not below the root is read as named";
        EXPECT_FALSE(boundary.LeadsInside(Root("source/xml/version.txt")));
        EXPECT_TRUE(boundary.LeadsInside(Root("source/xml/inside.txt")));
        EXPECT_TRUE(boundary.LeadsInside(Root("source/xml/missing.txt")));
        EXPECT_EQ(ReadFileBytes(Root("source/xml/version.txt")), "secret")
            << "a reader handed no boundary follows links, whatever boundaries exist";
        const TInstallationBoundary inactive(Root(), false);
        EXPECT_EQ(ReadFileBytes(Root("source/xml/version.txt"), &inactive), "secret")
            << "an inactive boundary follows links";
    }
}

// A link swapped in and out between the check and the write, from another thread, never leads the write out.
TEST_F(Containment, ALinkSwappedInWhileWritingNeverLeadsTheWriteOutside)
{
    const std::string library = Root("source/xml");
    const std::string parked = Root("source/parked");
    const std::string link = Root("source/link");
    ASSERT_EQ(::symlink(Outside().c_str(), link.c_str()), 0);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        // Moves the real folder aside and the link into its place, and back, as fast as it can.
        while (!stop) {
            ::rename(library.c_str(), parked.c_str());
            ::rename(link.c_str(), library.c_str());
            std::this_thread::yield();
            ::rename(library.c_str(), link.c_str());
            ::rename(parked.c_str(), library.c_str());
        }
    });
    int written = 0;
    int refused = 0;
    const TInstallationBoundary boundary(Root(), true);
    for (int i = 0; i < 300; ++i) {
        try {
            WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "sbom");
            ++written;
        } catch (const EFCreateError&) {
            ++refused;
        } catch (const EInOutError&) {
            ++refused;
        }
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(OutsideNames(), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(ReadAll(Outside("secret.txt")), "secret");
    EXPECT_EQ(written + refused, 300);
}

TEST(WriteFileReplacingLink, ReplacesALinkAtTheNameInsteadOfWritingThroughIt)
{
    TTempDir dir;
    dir.Write("target.json", "target");
    ASSERT_EQ(::symlink((dir / "target.json").c_str(), (dir / "settings.json").c_str()), 0);
    WriteFileReplacingLink(dir / "settings.json", "settings");
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "settings.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadAll(dir / "settings.json"), "settings");
    EXPECT_EQ(ReadAll(dir / "target.json"), "target");
}

#endif

}  // namespace
}  // namespace Ledgerwick
