#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TextFile.h"
#include "tests/fixtures/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>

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
    dir.Write("bin/exact.bpl", "y");
    dir.Write("bin/Exact.bpl", "z");
    EXPECT_EQ(ResolveInFolder(dir / "bin", "rtl370.bpl"),
              dir / (Testing::NamesFoldCase ? "bin/rtl370.bpl" : "bin/RTL370.BPL"));
    EXPECT_TRUE(FileExists(ResolveInFolder(dir / "bin", "rtl370.bpl")));
    EXPECT_EQ(ResolveInFolder(dir / "bin", "Exact.bpl"), dir / "bin/Exact.bpl");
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
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.Name < b.Name; });
    EXPECT_EQ(entries[0].Name, ".hidden");
    EXPECT_TRUE(entries[0].IsDirectory);
    EXPECT_EQ(entries[1].Name, "file.txt");
    EXPECT_FALSE(entries[1].IsDirectory);
    EXPECT_THROW(ListDirectory(dir / "missing"), EInOutError);
}

// File modes that keep even the owner out are POSIX ones.
#ifndef _WIN32
TEST(ReadTextFile, AnUnreadableFileRaisesAFileErrorNamingIt)
{
    TTempDir dir;
    const std::string path = dir.Write("locked.json", "{}");
    ::chmod(path.c_str(), 0);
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
    EXPECT_THROW(ReadTextFile(dir.Path()), EInOutError);
    EXPECT_THROW(ReadTextFile(dir / "missing.txt"), EInOutError);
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
    const std::string path = dir.Write(std::string(246, 'n') + ".CDX.json", "old");
    WriteFileReplacing(path, "new");
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(ListDirectory(dir.Path()).size(), 1u);
}

TEST(FileSystem, PathsLongerThan260CharactersWork)
{
    TTempDir dir;
    const std::string deep =
        dir.MakeDir(std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c'));
    ASSERT_GT(deep.size(), 300u);
    const std::string file = PathJoin(deep, "My Lib.CDX.json");
    WriteFileReplacing(file, "first");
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
    EXPECT_THROW(WriteFileReplacing(dir / "missing/a.json", "x"), EInOutError);
    EXPECT_THROW(WriteFileReplacing(dir / "bad|name.json", "x"), EArgumentError);
    EXPECT_THROW(WriteFileReplacing("", "x"), EArgumentError);
    EXPECT_THROW(WriteFileReplacing(dir / std::string(300, 'n'), "x"), EInOutError);
}

#ifndef _WIN32
TEST(WriteFileReplacing, WithoutRightsTheOldFileStays)
{
    TTempDir dir;
    const std::string path = dir.Write("ro/a.json", "old");
    ::chmod((dir / "ro").c_str(), 0777);
    ::chmod(path.c_str(), 0444);
    auto refused = [&] {
        try {
            WriteFileReplacing(path, "new");
        } catch (const EFCreateError& e) {
            return e.Message().find(path) != std::string::npos;
        }
        return false;
    };
    EXPECT_TRUE(Testing::RunUnprivileged(refused)) << "read-only file";
    ::chmod((dir / "ro").c_str(), 0555);
    ::chmod(path.c_str(), 0666);
    EXPECT_TRUE(Testing::RunUnprivileged(refused)) << "read-only folder";
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(ListDirectory(dir / "ro").size(), 1u);
}
#endif

}  // namespace
}  // namespace Ledgerwick
