/*
 * Tests the general file functions: finding a name, listing, reading whole files, parts or a first
 * line, and replacing a file. The tests work in a temporary folder of their own and judge failures
 * by exception type, and often by the exact message. Replacing is checked on three sides: the new
 * content, the mode, owner or link that must survive, and a count of entries that shows no
 * temporary file was left. Since root passes file permission checks, tests of refused access run
 * their calls through RunUnprivileged, while a few others need root and skip or shorten themselves
 * without it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/Path.h"
#include "platform/ProcessToken.h"
#include "platform/TextFile.h"
#include "tests/fixtures/PeakMemory.h"
#include "tests/fixtures/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "tests/fixtures/Unprivileged.h"
#endif

namespace Ledgerwick {
namespace {

using Testing::ReadAll;
using Testing::TTempDir;

TEST(ResolveInFolder, FindsAnEntryThatDiffersOnlyInAsciiCase)
{
    TTempDir dir;
    dir.Write("bin/RTL370.BPL", "x");
    // Together with Exact.bpl this makes two files that differ in case alone, where the file
    // system tells them apart; asking for Exact.bpl must then give that spelling and not the first
    // loose match.
    dir.Write("bin/exact.bpl", "y");
    dir.Write("bin/Exact.bpl", "z");
    // Where names fold case, the name as asked for already opens the file and comes back
    // unchanged. Elsewhere the spelling found on disk, RTL370.BPL, is returned.
    EXPECT_EQ(ResolveInFolder(dir / "bin", "rtl370.bpl"),
              dir / (Testing::NamesFoldCase ? "bin/rtl370.bpl" : "bin/RTL370.BPL"));
    EXPECT_TRUE(FileExists(ResolveInFolder(dir / "bin", "rtl370.bpl")));
    EXPECT_EQ(ResolveInFolder(dir / "bin", "Exact.bpl"), dir / "bin/Exact.bpl");
    // A name or folder that is not there is no error: the joined path comes back as asked, and a
    // later open reports the failure.
    EXPECT_EQ(ResolveInFolder(dir / "bin", "missing.bpl"), dir / "bin/missing.bpl");
    EXPECT_EQ(ResolveInFolder(dir / "nowhere", "x"), dir / "nowhere/x");
}

TEST(ListDirectory, ListsHiddenEntriesAndNotDotEntries)
{
    TTempDir dir;
    dir.MakeDir("src/.hidden");
    dir.Write("src/file.txt", "");
    auto entries = ListDirectory(dir / "src");
    ASSERT_EQ(entries.size(), 2u);
    // A folder listing has no fixed order, so it is sorted before entries are checked by index.
    // The dot sorts before letters, which puts .hidden first.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.Name < b.Name; });
    EXPECT_EQ(entries[0].Name, ".hidden");
    EXPECT_TRUE(entries[0].IsDirectory);
    EXPECT_EQ(entries[1].Name, "file.txt");
    EXPECT_FALSE(entries[1].IsDirectory);
    EXPECT_THROW(ListDirectory(dir / "missing"), EInOutError);
}

#ifndef _WIN32
// Outside a guarded folder a link is what it leads to; only a guarded listing shows links as links.
TEST(ListDirectory, CountsLinksByWhatTheyLeadTo)
{
    TTempDir dir;
    dir.MakeDir("src/folder");
    dir.Write("target.txt", "");
    Testing::PlantLink(dir / "src/folder", dir / "src/to-folder");
    Testing::PlantLink(dir / "target.txt", dir / "src/to-file");
    Testing::PlantLink(dir / "nowhere", dir / "src/dangling");
    // No boundary is passed, so to-folder counts as a folder and not as a link. The dangling link
    // is still listed, as neither folder nor link.
    auto entries = ListDirectory(dir / "src");
    ASSERT_EQ(entries.size(), 4u);
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.Name < b.Name; });
    struct TExpected {
        const char* Name;
        bool IsDirectory;
        bool IsLink;
    };
    const TExpected expected[] = {
        {"dangling", false, false}, {"folder", true, false}, {"to-file", false, false}, {"to-folder", true, false}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Name, expected[i].Name);
        EXPECT_EQ(entries[i].IsDirectory, expected[i].IsDirectory) << expected[i].Name;
        EXPECT_EQ(entries[i].IsLink, expected[i].IsLink) << expected[i].Name;
    }
}
#endif

// File modes that keep even the owner out are POSIX ones.
#ifndef _WIN32
TEST(ReadTextFile, AnUnreadableFileRaisesAFileErrorNamingIt)
{
    TTempDir dir;
    const std::string path = dir.Write("locked.json", "{}");
    ::chmod(path.c_str(), 0);
    // Mode 0 does not keep root out, so the read is made without root's rights. The callable gives
    // true just when the error names the path; a read that succeeds falls through to false.
    EXPECT_TRUE(Testing::RunUnprivileged([&] {
        try {
            ReadTextFile(path);
        } catch (const EInOutError& e) {
            return e.Message().find(path) != std::string::npos;
        }
        return false;
    }));
}
#endif

TEST(ReadTextFile, AFolderOrAMissingFileRaisesAFileError)
{
    TTempDir dir;
    // POSIX lets a folder be opened for reading and fails on the read itself, so the error may
    // arise later than for a missing file; both must end as EInOutError.
    EXPECT_THROW(ReadTextFile(dir.Path()), EInOutError);
    EXPECT_THROW(ReadTextFile(dir / "missing.txt"), EInOutError);
}

// Each of these would block or read without end if it were opened and read like a file; the test runner's time
// limit catches a reader that waits. On Windows a device name opens a device, whatever folder it is asked for in.
TEST(ReadFileBytes, RefusesWhatIsNotARegularFileAtOnce)
{
    TTempDir dir;
    dir.MakeDir("folder");
    struct TCase {
        std::string Path;
        const char* Reason;
    };
#ifndef _WIN32
    // Opening a FIFO for reading waits for a writer, and none comes here, so the kind has to be
    // found without a blocking open.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink((dir / "fifo").c_str(), (dir / "link-to-fifo").c_str()), 0);
    // /dev/zero gives bytes without end, so a reader that went on until end of file would not
    // stop.
    ASSERT_EQ(::symlink("/dev/zero", (dir / "link-to-zero").c_str()), 0);
    // Links are followed first: the reason names the kind of the target, and the path in the
    // message stays the one asked for.
    const TCase cases[] = {{dir / "fifo", "not a regular file (a FIFO)"},
                           {dir / "link-to-fifo", "not a regular file (a FIFO)"},
                           {dir / "link-to-zero", "not a regular file (a device)"},
                           {"/dev/null", "not a regular file (a device)"},
                           {dir / "folder", "not a regular file (a folder)"}};
#else
    const TCase cases[] = {{"NUL", "not a regular file (a device)"},
                           {dir / "NUL", "not a regular file (a device)"},
                           {dir / "folder", "not a regular file (a folder)"}};
#endif
    for (const auto& c : cases) {
        try {
            ReadFileBytes(c.Path);
            ADD_FAILURE() << c.Path << " was read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file \"" + c.Path + "\": " + c.Reason);
        }
        // The readers of a first line and of parts must refuse the same paths as the whole-file
        // reader.
        EXPECT_THROW(ReadFirstNonBlankLine(c.Path, 4096), EInOutError) << c.Path;
        EXPECT_THROW(TReadOnlyFile{c.Path}, EInOutError) << c.Path;
    }
}

TEST(TReadOnlyFile, ReadsByPositionOnlyInsideTheFile)
{
    TTempDir dir;
    const TReadOnlyFile file(dir.Write("f.bin", "0123456789"));
    EXPECT_EQ(file.Size(), 10u);
    std::string bytes;
    EXPECT_TRUE(file.Read(2, 3, bytes));
    EXPECT_EQ(bytes, "234");
    // An empty read exactly at the end, offset 10 of 10, is allowed and clears the bytes of the
    // read before. Offset 11 is refused even for no bytes.
    EXPECT_TRUE(file.Read(10, 0, bytes));
    EXPECT_EQ(bytes, "");
    // Bytes 8 and 9 exist, but 8 + 3 = 11 passes the size of 10. Read gives the full length or
    // fails; it does not shorten.
    EXPECT_FALSE(file.Read(8, 3, bytes));
    EXPECT_FALSE(file.Read(11, 0, bytes));
    // 1 plus the largest 64-bit number wraps to 0, so a check of offset + length against the size
    // would let this through.
    EXPECT_FALSE(file.Read(1, ~std::uint64_t{0}, bytes)) << "a length that would wrap";
    // ReadUpTo does shorten: from offset 7 there are three bytes left of the 100 asked for. At or
    // past the end it gives an empty string and no error.
    EXPECT_EQ(file.ReadUpTo(7, 100), "789");
    EXPECT_EQ(file.ReadUpTo(10, 1), "");
    EXPECT_EQ(file.ReadUpTo(~std::uint64_t{0}, 1), "");
}

TEST(ReadFirstNonBlankLine, DecodesOnlyAsFarAsTheFirstLineThatIsNotBlank)
{
    TTempDir dir;
    const std::string blanks(10000, ' ');
    // A byte E9 alone is not valid UTF-8. On the first line of a file without a mark it is read as
    // the single-byte é, giving C3 A9; after the mark EF BB BF the text counts as UTF-8, and the
    // same byte becomes the replacement character EF BF BD. In "1.0\n\xe9\n" it comes after the
    // answer and has no effect.
    const struct {
        // The two UTF-16 samples, little-endian after FF FE and big-endian after FE FF, contain
        // zero bytes, so their lengths of 14 and 12 are given outright. Their literals are split
        // because "\0" followed by a digit would be read as one octal escape.
        std::string Bytes;
        std::string Line;
    } cases[] = {
        {"\r\n\n   2.5 \t\r\n3.0\r\n", "2.5"},
        {"", ""},
        {" \t\r\n\r\n", ""},
        {"no line break", "no line break"},
        {blanks + "\n" + blanks + "x" + blanks, "x"},
        {"Caf\xc3\xa9\n", "Caf\xc3\xa9"},
        {"Caf\xe9\n", "Caf\xc3\xa9"},
        {"1.0\n\xe9\n", "1.0"},
        {"\xEF\xBB\xBF 1.0 \n", "1.0"},
        {"\xEF\xBB\xBF\xe9\n", "\xEF\xBF\xBD"},
        {std::string("\xFF\xFE \0\n\0"
                     "2\0.\0"
                     "5\0\r\0",
                     14),
         "2.5"},
        {std::string("\xFE\xFF\0 \0\n\0"
                     "2\0.\0"
                     "5",
                     12),
         "2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFirstNonBlankLine(dir.Write("version.txt", c.Bytes), 1 << 20), c.Line) << c.Bytes;
}

// Its bytes may then be of no one state of the file: a part written before and a part after.
TEST(ReadWholeFile, AFileWhoseSizeChangesWhileItIsReadIsUnreadable)
{
    TTempDir dir;
    const std::string path = dir.Write("grows.json", "{}");
    // The file holds 2 bytes when it is opened, so the first round shrinks it and the second makes
    // it grow. Both must be noticed, although a grown file could still supply the 2 bytes first
    // expected.
    for (const std::uint64_t size : {std::uint64_t{1}, std::uint64_t{4096}}) {
        const TReadOnlyFile file(path);
        std::filesystem::resize_file(path, size);
        try {
            ReadWholeFile(file);
            ADD_FAILURE() << "read although its size changed to " << size;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Cannot read file \"" + path + "\": its size changed while it was read");
        }
        // Back to the size the next round starts from, which opens the file anew.
        std::filesystem::resize_file(path, 2);
    }
    EXPECT_EQ(ReadFileBytes(path).size(), 2u);
}

TEST(ReadFirstNonBlankLine, ReadsNoFurtherThanItsLimit)
{
    TTempDir dir;
    // The blanks use up the limit of 4096 bytes exactly, so the 2.5 behind them is not seen and
    // the answer is empty, as for a blank file.
    EXPECT_EQ(ReadFirstNonBlankLine(dir.Write("version.txt", std::string(4096, ' ') + "2.5\n"), 4096), "");
    // After 4090 blanks six bytes remain within the limit: "2.5.1." is returned, cut short without
    // an error.
    EXPECT_EQ(ReadFirstNonBlankLine(dir.Write("cut.txt", std::string(4090, ' ') + "2.5.1.2\n"), 4096), "2.5.1.");
}

TEST(ReadFirstNonBlankLine, AHugeFileCostsOnlyItsFirstLine)
{
    TTempDir dir;
    const std::string path = dir.Write("version.txt", "2.5\n");
    // Sparse: the file takes no room, but a reader that read it whole would need 8 GiB.
    std::filesystem::resize_file(path, std::uint64_t{8} << 30);
    // A peak does not fall again, so the difference taken below is what this read added to it. The
    // bound of 50 MiB leaves room above the 1 MiB read limit and lies far below the 8 GiB of the
    // file.
    const std::uint64_t before = Testing::PeakResidentBytes();
    EXPECT_EQ(ReadFirstNonBlankLine(path, 1 << 20), "2.5");
    EXPECT_LT(Testing::PeakResidentBytes() - before, std::uint64_t{50} << 20);
}

TEST(WriteFileReplacing, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    TTempDir dir;
    const std::string path = dir.Write("out/a.json", "old");
    WriteFileReplacing(path, "new content");
    EXPECT_EQ(ReadAll(path), "new content");
    EXPECT_EQ(ListDirectory(dir / "out").size(), 1u);
}

TEST(WriteFileReplacing, ANameCloseToTheSystemLimitIsWritten)
{
    TTempDir dir;
    // 246 characters plus the 9 of ".CDX.json" make 255, the usual limit for one name. A temporary
    // file named by adding to this name would be too long to create.
    const std::string path = dir.Write(std::string(246, 'n') + ".CDX.json", "old");
    WriteFileReplacing(path, "new");
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(ListDirectory(dir.Path()).size(), 1u);
}

TEST(FileSystem, PathsLongerThan260CharactersWork)
{
    TTempDir dir;
    // Three names of 100 characters and two separators make 302, so the path passes 260 wherever
    // the temporary folder lies.
    const std::string deep =
        dir.MakeDir(std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c'));
    ASSERT_GT(deep.size(), 300u);
    const std::string file = PathJoin(deep, "My Lib.CDX.json");
    WriteFileReplacing(file, "first");
    // The first write creates the file and the second replaces it, so both ways are tried with a
    // long path.
    WriteFileReplacing(file, "second");
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(ReadFileBytes(file), "second");
    const auto entries = ListDirectory(deep);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "My Lib.CDX.json");
    EXPECT_EQ(ReadTextFile(file), "second");
}

TEST(WriteFileReplacing, FailuresKeepTheOldFileAndTheirKinds)
{
    TTempDir dir;
    // A missing folder is an error; the write does not create it.
    EXPECT_THROW(WriteFileReplacing(dir / "missing/a.json", "x"), EInOutError);
    // The character | is refused on POSIX too, where the system itself would accept it in a name.
    // Unusable names raise EArgumentError, while failures of the file system raise EInOutError.
    EXPECT_THROW(WriteFileReplacing(dir / "bad|name.json", "x"), EArgumentError);
    EXPECT_THROW(WriteFileReplacing("", "x"), EArgumentError);
    EXPECT_THROW(WriteFileReplacing(dir / std::string(300, 'n'), "x"), EInOutError);
}

#ifndef _WIN32
// Another user plants a link at the name root was told to write, in a shared folder such as /tmp, towards a file
// only root may write: the link is replaced, and its target keeps its bytes. Root's own links are written through.
TEST(WriteFileReplacing, WithAdministratorRightsALinkOfAnotherUserIsReplacedNotWrittenThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to plant a link of another user";
    TTempDir dir;
    const std::string victim = dir.Write("root-only/victim", "root's bytes");
    const std::string ownTarget = dir.Write("root-only/own", "old");
    dir.MakeDir("shared");
    ::chmod((dir / "shared").c_str(), 01777);
    const std::string planted = dir / "shared/out.cdx.json";
    const std::string own = dir / "shared/own.cdx.json";
    Testing::PlantLink(victim, planted);
    // lchown changes the owner of the link itself; chown would follow it and give the victim file
    // away.
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
    Testing::PlantLink(ownTarget, own);

    WriteFileReplacing(planted, "sbom");
    WriteFileReplacing(own, "sbom");
    EXPECT_EQ(ReadAll(victim), "root's bytes");
    struct stat info {};
    ASSERT_EQ(::lstat(planted.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadAll(planted), "sbom");
    EXPECT_EQ(ReadAll(ownTarget), "sbom");
    // Root's own link must still be a link, with the new bytes in its target. The owner of the
    // link is what separates the two writes.
    ASSERT_EQ(::lstat(own.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST(WriteFileReplacing, WithoutRightsTheOldFileStays)
{
    TTempDir dir;
    const std::string path = dir.Write("ro/a.json", "old");
    ::chmod((dir / "ro").c_str(), 0777);
    ::chmod(path.c_str(), 0444);
    // Gives true just when the write fails with an error that names the path. It is run twice,
    // each time with a different part of the path made read-only.
    auto refused = [&] {
        try {
            WriteFileReplacing(path, "new");
        } catch (const EFCreateError& e) {
            return e.Message().find(path) != std::string::npos;
        }
        return false;
    };
    // The folder is writable, so the system would allow a new file to be renamed over the
    // read-only one. The refusal has to come from looking at the old file's own permissions.
    EXPECT_TRUE(Testing::RunUnprivileged(refused)) << "read-only file";
    ::chmod((dir / "ro").c_str(), 0555);
    ::chmod(path.c_str(), 0666);
    // Now the file could be written in place, but no new file can be made beside it, and writing
    // in place is no fallback.
    EXPECT_TRUE(Testing::RunUnprivileged(refused)) << "read-only folder";
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(ListDirectory(dir / "ro").size(), 1u);
}
#endif

// Modes, owners, links and FIFOs are POSIX ones.
#ifndef _WIN32
TEST(WriteFileReplacing, KeepsTheModeAndOwnerOfTheFileItReplaces)
{
    TTempDir dir;
    ::chmod(dir.Path().c_str(), 0777);
    const std::string path = dir.Write("a.json", "old");
    ::chmod(path.c_str(), 0640);
    WriteFileReplacing(path, "new");
    // One variable for the whole test: its last value, read just before the unprivileged part, is
    // the mode which that part compares with.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(path), "new");

    if (::geteuid() == 0) {
        // Root may write a read-only file of another user; what it writes stays that user's, read-only.
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        ::chmod(path.c_str(), 0444);
        WriteFileReplacing(path, "newer");
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0444u);
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
        EXPECT_EQ(ReadAll(path), "newer");
        ::chmod(path.c_str(), 0606);
    }
    // Without root: a new file of the process's own, and a replaced one with its mode.
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(Testing::RunUnprivileged([&] {
        struct stat written {};
        WriteFileReplacing(dir / "own.json", "own");
        WriteFileReplacing(path, "newest");
        // Compares the mode and not the owner, since a process without root's rights cannot give a
        // file to another user.
        return ::stat(path.c_str(), &written) == 0 && written.st_mode == info.st_mode && ReadAll(path) == "newest" &&
               ReadAll(dir / "own.json") == "own";
    }));
    EXPECT_EQ(ListDirectory(dir.Path()).size(), 2u) << "no temporary file left";
}

TEST(WriteFileReplacing, ANewFileTakesTheUmaskAndAReplacedOneOnlyItsReadAndWriteBits)
{
    TTempDir dir;
    // The usual umask, under which a new file asked for with 0666 gets 0644. For the replaced file
    // it must not count: without administrator rights 0666 is expected although 022 is in force.
    const mode_t before = ::umask(022);
    WriteFileReplacing(dir / "new.json", "new");
    const std::string replaced = dir.Write("special.json", "old");
    // Set-user-ID, set-group-ID, sticky and execute, as a hand-made installation may leave them: the new file is
    // no program.
    ASSERT_EQ(::chmod(replaced.c_str(), 07777), 0);
    WriteFileReplacing(replaced, "newer");
    ::umask(before);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "new.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(replaced.c_str(), &info), 0);
    // From 07777 the read and write bits leave 0666; with administrator rights the write bits of
    // group and others are dropped too, giving 0644.
    EXPECT_EQ(info.st_mode & 07777, ProcessIsElevated() ? 0644u : 0666u)
        << "with administrator rights writable by its owner alone";
    EXPECT_EQ(ReadAll(replaced), "newer");
}

TEST(WriteFileReplacing, FollowsALinkAndReplacesWhatItLeadsTo)
{
    TTempDir dir;
    dir.Write("real/a.json", "old");
    dir.MakeDir("links");
    // The order of the rows matters: chain.json points to absolute.json, which the first row
    // makes, so it takes two links to reach real/a.json. The last target does not exist yet and
    // has to be created through the link.
    const struct {
        const char* Link;
        std::string Target;
        const char* Replaced;
    } cases[] = {
        {"links/absolute.json", dir / "real/a.json", "real/a.json"},
        {"links/relative.json", "../real/a.json", "real/a.json"},
        {"links/chain.json", "absolute.json", "real/a.json"},
        {"links/dangling.json", "../real/new.json", "real/new.json"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(::symlink(c.Target.c_str(), (dir / c.Link).c_str()), 0);
        // The link's name is also the content, so each row writes different bytes and cannot pass
        // on what the row before left.
        WriteFileReplacing(dir / c.Link, c.Link);
        struct stat info {};
        ASSERT_EQ(::lstat((dir / c.Link).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.Link << " is still a link";
        EXPECT_EQ(ReadAll(dir / c.Replaced), c.Link);
    }
    // The two are a.json, replaced three times, and new.json, made through the dangling link. A
    // temporary file made beside the target would show up here.
    EXPECT_EQ(ListDirectory(dir / "real").size(), 2u) << "no temporary file left";

    ASSERT_EQ(::symlink("loop-b.json", (dir / "links/loop-a.json").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a.json", (dir / "links/loop-b.json").c_str()), 0);
    // The two links point at each other, so following them has no end; this must come out as an
    // error and not as a hang.
    EXPECT_THROW(WriteFileReplacing(dir / "links/loop-a.json", "x"), EInOutError);
}

TEST(WriteFileReplacing, LeavesWhatIsNotARegularFileInItsPlace)
{
    TTempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("fifo.json", (dir / "link.json").c_str()), 0);
    dir.MakeDir("folder.json");
    for (const char* name : {"fifo.json", "link.json", "folder.json"}) {
        try {
            WriteFileReplacing(dir / name, "x");
            ADD_FAILURE() << name << " was replaced";
        } catch (const EFCreateError& e) {
            // Compares a part of the message, since the words after it name the kind, which
            // differs between the FIFO and the folder.
            EXPECT_NE(e.Message().find("\"" + dir / name + "\": not a regular file"), std::string::npos) << e.Message();
        }
    }
    struct stat info {};
    // stat and not lstat, as fifo.json is no link. A replacement would have left a regular file
    // under this name.
    ASSERT_EQ(::stat((dir / "fifo.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(ListDirectory(dir.Path()).size(), 3u);
}
#endif

}  // namespace
}  // namespace Ledgerwick
