/*
 * Checks that reads, listings and writes under an active TInstallationBoundary stay below its root
 * when links, hard links, moved folders or a racing thread could lead them elsewhere. The fixture
 * builds a small installation beside an outside folder with one known file. A test plants
 * something, makes a boundary, calls WriteFileInside, ReadFileBytes, ListDirectory or KindOf, and
 * then looks at what came back and at what lies outside. The stepwise walk and the folder check
 * callback are set through free functions, not on a boundary, so a test that sets one has to reset
 * it before the next test runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Containment.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/ProcessToken.h"
#include "tests/fixtures/TempDir.h"

#ifndef _WIN32
#include <fcntl.h>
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
    // Besides GoogleTest, the test of writes through linked folders calls this in its loop, so it
    // has to work on a tree that already exists in part or in full.
    void SetUp() override
    {
        FDir.MakeDir("37.0/source/xml");
        FDir.MakeDir("37.0/source/other");
        FDir.Write("outside/secret.txt", "secret");
    }

    // Without an argument the relative part is "37.0/", so the boundaries here are given a root
    // that ends in a slash.
    std::string Root(const std::string& aRelative = "") const { return FDir / ("37.0/" + aRelative); }
    std::string Outside(const std::string& aRelative = "") const { return FDir / ("outside/" + aRelative); }

    // Takes the target first, like symlink(2). Tests call it on names already in use, such as
    // source/xml right after SetUp, so the link has to take the place of a folder or file standing
    // there.
    void Link(const std::string& aTarget, const std::string& aLink) const { Testing::PlantLink(aTarget, aLink); }

    // Compared as a whole list, so one extra name outside fails a test even when secret.txt itself
    // is untouched.
    std::vector<std::string> OutsideNames() const { return Testing::EntryNames(Outside()); }

    // GoogleTest makes a new fixture object for each test, so tests share no tree. Rounds of a
    // loop inside one test do share it and have to undo or overwrite what the last round planted.
    TTempDir FDir;
};

// Each test runs once with the kernel's single walk and once one step at a time, as where it has none.
class StepwiseToo {
public:
    explicit StepwiseToo(bool aStepwise) { WalkStepwiseForTesting(aStepwise); }
    // Runs on an exception or an early return too, so the mode cannot leak into the next test. It
    // sets false rather than the earlier value, so two of these must not be nested: the inner one
    // would end the outer one's mode.
    ~StepwiseToo() { WalkStepwiseForTesting(false); }
    // A copy would switch the mode off at its own end while the first object still stands for it.
    StepwiseToo(const StepwiseToo&) = delete;
    StepwiseToo& operator=(const StepwiseToo&) = delete;
};

// Uses lstat, which looks at the name itself: a link to a regular file gives false, where stat
// would give true. A missing name gives false as well.
bool IsPlainFile(const std::string& aPath)
{
    struct stat info {};
    return ::lstat(aPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The link stands at the final name, so a write can succeed by replacing the link itself. Five
// targets in two walk modes make ten writes on one tree, and after each one the possible targets
// must still hold their first contents.
TEST_F(Containment, ALinkAtTheFilesNameIsReplacedAndItsTargetNeverWritten)
{
    FDir.Write("37.0/bin/bds.exe", "MZ ide");
    FDir.Write("37.0/source/catalog.json", "{}");
    const struct {
        const char* Case;
        // A relative target is resolved from the link's own folder, 37.0/source/xml. Three steps
        // up reach the temporary folder, so "../../../outside/secret.txt" is the outside file,
        // while "../../bin/bds.exe" stays below 37.0.
        std::string Target;
    } cases[] = {
        {"an absolute link outside", Outside("secret.txt")},
        {"a relative link outside", "../../../outside/secret.txt"},
        {"a dangling link", Outside("new.txt")},
        {"a link to the IDE", "../../bin/bds.exe"},
        {"a link to the catalog", "../catalog.json"},
    };
    for (const bool stepwise : {false, true}) {
        const StepwiseToo walk(stepwise);
        for (const auto& c : cases) {
            // From the second round on, the plain file written by the round before stands here and
            // has to give way to the new link.
            Link(c.Target, Root("source/xml/xml.CDX.json"));
            const TInstallationBoundary boundary(Root(), true);
            WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "sbom");
            EXPECT_TRUE(IsPlainFile(Root("source/xml/xml.CDX.json"))) << c.Case;
            EXPECT_EQ(ReadAll(Root("source/xml/xml.CDX.json")), "sbom") << c.Case;
            EXPECT_EQ(ReadAll(Outside("secret.txt")), "secret") << c.Case;
            EXPECT_EQ(OutsideNames(), std::vector<std::string>{"secret.txt"}) << c.Case;
            EXPECT_EQ(ReadAll(Root("bin/bds.exe")), "MZ ide") << c.Case;
            EXPECT_EQ(ReadAll(Root("source/catalog.json")), "{}") << c.Case;
        }
    }
}

// Here the link is a folder on the way to the file, which a write must not replace, so the write
// has to fail. The case that leads to 37.0/bin shows that a target inside the root makes no
// difference.
TEST_F(Containment, AWriteThroughALinkedFolderIsRefusedByNameWhereverItLeads)
{
    FDir.MakeDir("37.0/bin");
    const struct {
        const char* Case;
        std::string Link;
        std::string Target;
    } cases[] = {
        {"the library folder, outside", "source/xml", Outside()},
        {"the library folder, inside", "source/xml", "../bin"},
        {"a folder above it", "source", Outside()},
    };
    for (const bool stepwise : {false, true}) {
        const StepwiseToo walk(stepwise);
        for (const auto& c : cases) {
            // Puts back the source tree that the end of the round before removed; without it the
            // link would have no parent folder to stand in.
            SetUp();
            Link(c.Target, Root(c.Link));
            const TInstallationBoundary boundary(Root(), true);
            try {
                WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "sbom");
                // ADD_FAILURE records the failure and goes on, so the checks on the outside folder
                // still run for this case.
                ADD_FAILURE() << c.Case << " was written through";
            } catch (const EFCreateError& e) {
                // The message holds two paths: the file asked for and the link met on the way. In
                // the last case these are source/xml/xml.CDX.json and source.
                EXPECT_EQ(e.Message(), "Cannot create file \"" + Root("source/xml/xml.CDX.json") +
                                           "\": it is a link: \"" + Root(c.Link) + "\"")
                    << c.Case;
            }
            EXPECT_EQ(OutsideNames(), std::vector<std::string>{"secret.txt"}) << c.Case;
            EXPECT_EQ(Testing::EntryNames(Root("bin")), std::vector<std::string>{}) << c.Case;
            // remove_all does not follow links: where source or source/xml is one, the link goes
            // and the folder it leads to keeps its contents.
            std::filesystem::remove_all(Root("source"));
        }
    }
}

// The counterpart to the tests around it: with false as the second argument the same calls go
// through the link, the write lands outside, and a linked folder counts as a folder.
TEST_F(Containment, AnInactiveBoundaryFollowsEveryLink)
{
    Link(Outside(), Root("source/xml"));
    const TInstallationBoundary inactive(Root(), false);
    WriteFileInside(inactive, Root("source/xml/xml.CDX.json"), "unprivileged");
    EXPECT_EQ(ReadAll(Outside("xml.CDX.json")), "unprivileged");
    EXPECT_EQ(ReadFileBytes(Root("source/xml/secret.txt"), &inactive), "secret");
    EXPECT_EQ(inactive.KindOf(Root("source/xml")), TBelowKind::bkFolder);
}

TEST_F(Containment, ARootGivenThroughALinkIsResolvedOnceAndReportedAsGiven)
{
    Link(Root(), FDir / "current");
    const TInstallationBoundary boundary(FDir / "current", true);
    // The root keeps two forms: the text it was given, and the path found by following the link
    // when the boundary was made.
    EXPECT_EQ(boundary.GivenRoot(), FDir / "current");
    EXPECT_EQ(boundary.ResolvedRoot(), ResolvedPath(Root()));
    // The root's handle stays where the root was, whatever the link at its name says later.
    Link(Outside(), FDir / "current");
    // The path still begins with the root as given, although current now leads outside. The file
    // must appear below 37.0, which fails if the name current is looked up again.
    WriteFileInside(boundary, FDir / "current/source/xml/xml.CDX.json", "through the root's link");
    EXPECT_EQ(ReadAll(Root("source/xml/xml.CDX.json")), "through the root's link");
    EXPECT_EQ(OutsideNames(), std::vector<std::string>{"secret.txt"});
}

// The same words whatever the link leads to, so that the answer tells nothing of what lies outside.
TEST_F(Containment, EveryLinkBelowAnActiveRootIsReadAsALinkWhateverItsTarget)
{
    FDir.Write("37.0/source/other/version.txt", "2.0");
    // Lies beside 37.0 and not below it; the end of each round reads it to show where the guard
    // stops.
    Link(Outside("secret.txt"), FDir / "elsewhere.txt");
    // "/proc/self/root" followed by the absolute outside path names the same secret.txt, reached
    // through a link that the kernel resolves itself and not by its text.
    const struct {
        const char* Case;
        std::string Link;
        std::string Target;
        // The path that is read. It differs from Link in the last case alone, where the link is
        // the folder source/linked and the file lies behind it.
        std::string Read;
    } cases[] = {
        {"an existing file outside", "source/xml/version.txt", Outside("secret.txt"), "source/xml/version.txt"},
        {"a missing file outside", "source/xml/version.txt", Outside("missing.txt"), "source/xml/version.txt"},
        {"a file inside", "source/xml/version.txt", "../other/version.txt", "source/xml/version.txt"},
        {"a magic link of /proc", "source/xml/version.txt", "/proc/self/root" + Outside("secret.txt"),
         "source/xml/version.txt"},
        {"a folder on the way", "source/linked", "other", "source/linked/version.txt"},
    };
    for (const bool stepwise : {false, true}) {
        const StepwiseToo walk(stepwise);
        for (const auto& c : cases) {
            Link(c.Target, Root(c.Link));
            const TInstallationBoundary boundary(Root(), true);
            try {
                ReadFileBytes(Root(c.Read), &boundary);
                ADD_FAILURE() << c.Case << " was read";
            } catch (const EInOutError& e) {
                // Unlike the error of a write, this one does not say which part of the path is the
                // link.
                EXPECT_EQ(e.Message(), "Cannot open file \"" + Root(c.Read) + "\": it is a link") << c.Case;
            }
            // A path that passes through a link is a link too: source/linked/version.txt gives
            // bkLink although version.txt itself is a regular file.
            EXPECT_EQ(boundary.KindOf(Root(c.Read)), TBelowKind::bkLink) << c.Case;
            // Removes the link and not its target, so that source/linked does not stay behind and
            // the other/version.txt read below is still there.
            std::filesystem::remove(Root(c.Link));
        }
        // Controls for the refusals above: in the same mode, ordinary files and folders below the
        // root are still read and told apart, and a missing name is bkMissing rather than a link.
        const TInstallationBoundary boundary(Root(), true);
        EXPECT_EQ(ReadFileBytes(Root("source/other/version.txt"), &boundary), "2.0");
        EXPECT_EQ(boundary.KindOf(Root("source/other/version.txt")), TBelowKind::bkFile);
        EXPECT_EQ(boundary.KindOf(Root("source/other/missing.txt")), TBelowKind::bkMissing);
        EXPECT_EQ(boundary.KindOf(Root("source/other")), TBelowKind::bkFolder);
        EXPECT_EQ(ReadFileBytes(FDir / "elsewhere.txt", &boundary), "secret")
            << "a file not below the root is read as named";
    }
    Link(Outside("secret.txt"), Root("source/xml/version.txt"));
    EXPECT_EQ(ReadFileBytes(Root("source/xml/version.txt")), "secret") << "a reader handed no boundary follows links";
}

// Listing source must give evil as a link and not as the folder it leads to. The link planted
// inside source/xml must leave xml itself an ordinary folder.
TEST_F(Containment, AGuardedListingShowsLinksAsLinksAndFollowsNone)
{
    Link(Outside(), Root("source/evil"));
    Link(Outside("secret.txt"), Root("source/xml/xml.CDX.json"));
    const TInstallationBoundary boundary(Root(), true);
    for (const bool stepwise : {false, true}) {
        const StepwiseToo walk(stepwise);
        std::vector<std::string> links;
        std::vector<std::string> folders;
        // A plain file also goes into links, so an entry that is neither a link nor a folder makes
        // the comparison of links fail instead of going unseen.
        for (const TDirEntry& entry : ListDirectory(Root("source"), &boundary))
            (entry.IsLink ? links : entry.IsDirectory ? folders : links).push_back(entry.Name);
        std::sort(folders.begin(), folders.end());
        EXPECT_EQ(links, std::vector<std::string>{"evil"});
        EXPECT_EQ(folders, (std::vector<std::string>{"other", "xml"}));
        // Showing a link in a listing does not make it listable: asked for by its own path, it
        // raises an error instead of giving the outside names.
        EXPECT_THROW(ListDirectory(Root("source/evil"), &boundary), EInOutError);
    }
}

// A file of another owner given a second name in a folder its owner may write is refused like a link; a root
// process may link any file, so the tests plant it as root and hand the folder over afterwards.
TEST_F(Containment, AHardLinkToAnotherOwnersFileIsRefusedLikeALink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a hard link to another owner's file needs root";
    FDir.Write("37.0/source/xml/own.txt", "own");
    ASSERT_EQ(::link(Outside("secret.txt").c_str(), Root("source/xml/version.txt").c_str()), 0);
    ASSERT_EQ(::link(Root("source/xml/own.txt").c_str(), Root("source/xml/same.txt").c_str()), 0);
    // Changes the folder alone. version.txt shares its inode with outside/secret.txt and stays
    // root's, so file and folder now have different owners.
    ASSERT_EQ(::chown(Root("source/xml").c_str(), 65534, 65534), 0);
    // An owner belongs to the inode, not to the name, so this changes same.txt as well: a file
    // with two names that does belong to the folder's owner.
    ASSERT_EQ(::chown(Root("source/xml/own.txt").c_str(), 65534, 65534), 0);
    const TInstallationBoundary boundary(Root(), true);
    EXPECT_EQ(boundary.KindOf(Root("source/xml/version.txt")), TBelowKind::bkLink);
    try {
        ReadFileBytes(Root("source/xml/version.txt"), &boundary);
        ADD_FAILURE() << "a hard link to root's file was read";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + Root("source/xml/version.txt") + "\": it is a link");
    }
    EXPECT_EQ(ReadFileBytes(Root("source/xml/same.txt"), &boundary), "own")
        << "the owner's own file under two names is the owner's";
}

// The hard link stays when its other name goes (the file replaced by a rename, as password tools do): it then has
// one name, but still another's owner and modes that keep the folder's owner from reading it. A file of root's
// that anyone may read, as an SBOM root wrote into the folder, is read.
TEST_F(Containment, AnotherOwnersFileTheFoldersOwnerMayNotReadIsRefusedOnceItsOtherNameIsGone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a hard link to another owner's file needs root";
    FDir.Write("37.0/source/xml/xml.CDX.json", "sbom");
    ASSERT_EQ(::chmod(Outside("secret.txt").c_str(), 0600), 0);
    ASSERT_EQ(::link(Outside("secret.txt").c_str(), Root("source/xml/version.txt").c_str()), 0);
    // Brings the link count of version.txt back to 1. A check that looked at the number of names
    // alone would now let the file through.
    std::filesystem::remove(Outside("secret.txt"));
    ASSERT_EQ(::chown(Root("source/xml").c_str(), 65534, 65534), 0);
    // Sets the mode outright, whatever the umask gave. The file stays root's in a folder of
    // another user and is readable by anyone, which is what sets it apart from version.txt with
    // its 0600.
    ASSERT_EQ(::chmod(Root("source/xml/xml.CDX.json").c_str(), 0644), 0);
    const TInstallationBoundary boundary(Root(), true);
    EXPECT_EQ(boundary.KindOf(Root("source/xml/version.txt")), TBelowKind::bkLink);
    EXPECT_THROW(ReadFileBytes(Root("source/xml/version.txt"), &boundary), EInOutError);
    EXPECT_EQ(ReadFileBytes(Root("source/xml/xml.CDX.json"), &boundary), "sbom");
}

TEST_F(Containment, AFolderMovedOutBeforeTheFinalCheckKeepsNoFile)
{
    const TInstallationBoundary boundary(Root(), true);
    // The callback runs inside WriteFileInside, once the folder has been reached, and moves that
    // folder out of the root under the running write.
    SetFolderCheckSeamForTesting([&] { std::filesystem::rename(Root("source/xml"), Outside("moved")); });
    try {
        WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "sbom");
        ADD_FAILURE() << "the write into a folder moved out succeeded";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"" + Root("source/xml/xml.CDX.json") +
                                   "\": its folder was moved out of the installation: \"" + Root("source/xml") + "\"");
    }
    // The callback refers to this fixture. Left in place, it would run in a later test's write,
    // after the fixture is gone.
    SetFolderCheckSeamForTesting({});
    // source/xml was empty before the write, so an empty list here means that neither the file nor
    // a temporary one went out with the folder.
    EXPECT_EQ(Testing::EntryNames(Outside("moved")), std::vector<std::string>{});
}

// A folder a read reached is held for the next reads; replaced by a link meanwhile, it is still read as the folder
// it was, so nothing the link leads to is reached, and writes and the folder's own kind look at it anew.
TEST_F(Containment, AFolderSwappedForALinkAfterAReadLeadsNoLaterReadOrWriteThroughTheLink)
{
    FDir.Write("37.0/source/xml/version.txt", "1.0");
    for (const bool stepwise : {false, true}) {
        const StepwiseToo walk(stepwise);
        const TInstallationBoundary boundary(Root(), true);
        EXPECT_EQ(ReadFileBytes(Root("source/xml/version.txt"), &boundary), "1.0");
        std::filesystem::rename(Root("source/xml"), FDir / "moved");
        Link(Outside(), Root("source/xml"));

        // Fails whichever way it is looked up: the folder that was moved holds version.txt alone,
        // and the link in its place must not be followed.
        EXPECT_THROW(ReadFileBytes(Root("source/xml/secret.txt"), &boundary), EInOutError);
        // Excludes just the one wrong answer, since a lookup in the held folder and a fresh look
        // at the link may differ in what they call the name.
        EXPECT_NE(boundary.KindOf(Root("source/xml/secret.txt")), TBelowKind::bkFile);
        // The listing may succeed here, because it may show the folder as it was; what it must not
        // show is a name from outside.
        for (const TDirEntry& entry : ListDirectory(Root("source/xml"), &boundary))
            EXPECT_NE(entry.Name, "secret.txt");
        EXPECT_EQ(boundary.KindOf(Root("source/xml")), TBelowKind::bkLink);
        EXPECT_THROW(WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "sbom"), EFCreateError);

        const TInstallationBoundary later(Root(), true);
        EXPECT_THROW(ReadFileBytes(Root("source/xml/version.txt"), &later), EInOutError)
            << "a new boundary holds nothing of the last one";
        EXPECT_EQ(OutsideNames(), std::vector<std::string>{"secret.txt"});
        // The link has to go first: rename cannot put a folder in the place of a link. The second
        // walk mode needs the tree as it was at the start.
        std::filesystem::remove(Root("source/xml"));
        std::filesystem::rename(FDir / "moved", Root("source/xml"));
    }
}

// A FIFO outside is not even opened: its writer here waits until someone opens it for reading.
TEST_F(Containment, AFifoOutsideIsNeverOpenedWhileALinkToItFlipsWithAFile)
{
    const std::string fifo = Outside("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> stop{false};
    std::atomic<bool> opened{false};
    // Opening a FIFO for writing blocks until some reader opens it, so this thread acts as the
    // detector: if the open returns before stop is set, a read below has opened the FIFO.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        opened = !stop;
        if (fd >= 0)
            ::close(fd);
    });
    const std::string versionTxt = Root("source/xml/version.txt");
    std::thread flipper([&] {
        // Even rounds prepare a link to the FIFO, odd rounds a plain file, both under the name
        // next. The rename then swaps it over version.txt in one step, so a reader meets one or
        // the other, and next is free again for the following round.
        for (int i = 0; !stop; ++i) {
            const std::string next = Root("source/xml/next");
            if (i % 2 == 0)
                static_cast<void>(::symlink(fifo.c_str(), next.c_str()));
            else
                FDir.Write("37.0/source/xml/next", "1.0\n");
            ::rename(next.c_str(), versionTxt.c_str());
        }
    });
    const TInstallationBoundary boundary(Root(), true);
    // Whether a read succeeds or is refused depends on timing, so both outcomes are accepted. The
    // test rests on the opened flag alone.
    for (int i = 0; i < 300; ++i) {
        try {
            ReadFileBytes(versionTxt, &boundary);
        } catch (const EInOutError&) {
        }
    }
    // Must come before the FIFO is opened below, or the writer would take the test's own open for
    // one made by a read.
    stop = true;
    flipper.join();
    // Lets the writer's blocked open return; without it the join would wait forever. O_NONBLOCK
    // makes this open return at once, whether or not a writer is there.
    const int release = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(release);
    EXPECT_FALSE(opened.load());
}

TEST_F(Containment, ANewFileHasReadAndWriteBitsOnlyAndNeverSetUserID)
{
    // With an empty umask no bits are taken away by the system, so the 0644 expected below has to
    // come from the write itself. The umask belongs to the whole process and is put back at the
    // end.
    const mode_t before = ::umask(0);
    const TInstallationBoundary boundary(Root(), true);
    WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "new");
    struct stat info {};
    ASSERT_EQ(::stat(Root("source/xml/xml.CDX.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "new under umask 000";

    FDir.Write("outside/program", "#!/bin/sh\n");
    // Set-user-ID, set-group-ID and all permissions for everyone: the bits that a replacement must
    // not take over in full.
    ASSERT_EQ(::chmod(Outside("program").c_str(), 06777), 0);
    std::filesystem::remove(Root("source/xml/xml.CDX.json"));
    // The name inside is now the same inode as outside/program. A write into the existing file
    // would change the program, so the write has to make a new file and put it at the name.
    ASSERT_EQ(::link(Outside("program").c_str(), Root("source/xml/xml.CDX.json").c_str()), 0);
    WriteFileInside(boundary, Root("source/xml/xml.CDX.json"), "replaced");
    ASSERT_EQ(::stat(Root("source/xml/xml.CDX.json").c_str(), &info), 0);
    // From 06777 the read and write bits leave 0666. With administrator rights the write bits of
    // group and others go too, which leaves 0644.
    EXPECT_EQ(info.st_mode & 07777, ProcessIsElevated() ? 0644u : 0666u) << "replacing a set-user-ID program";
    EXPECT_EQ(ReadAll(Outside("program")), "#!/bin/sh\n");
    ASSERT_EQ(::stat(Outside("program").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 06777u) << "the program keeps its mode";
    ::umask(before);
}

// A link swapped in and out between the check and the write, from another thread, never leads the write out.
TEST_F(Containment, ALinkSwappedInWhileWritingNeverLeadsTheWriteOutside)
{
    // Three names in one folder: the real library, the place it is parked, and the link that takes
    // its name. Being on one file system, they can be exchanged by plain renames.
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
            // Gives the writing thread a chance to run at the moment when the link stands at
            // source/xml. The two renames after it restore the first state, so the next round can
            // begin the same way.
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
            // Covers the link found in the folder's place. Between two renames there is nothing at
            // source/xml at all, so a write may also fail for a missing folder; both kinds of
            // error count as refused.
            ++refused;
        } catch (const EInOutError&) {
            ++refused;
        }
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(OutsideNames(), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(ReadAll(Outside("secret.txt")), "secret");
    // The split between written and refused depends on timing, so just the sum is checked.
    EXPECT_EQ(written + refused, 300);
}

// Works without a boundary or an installation. WriteFileReplacing differs here: its tests expect a
// link of the user's own to stay and its target to be written.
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
