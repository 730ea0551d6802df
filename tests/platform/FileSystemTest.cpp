#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "tests/fixtures/TempDir.h"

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
    EXPECT_EQ(ResolveInFolder(dir / "bin", "rtl370.bpl"), dir / "bin/RTL370.BPL");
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

TEST(ReadTextFile, AnUnreadableFileRaisesAFileErrorNamingIt)
{
    TTempDir dir;
    const std::string path = dir.Write("locked.json", "{}");
    ::chmod(path.c_str(), 0);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    try {
        ReadTextFile(path);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
    }
}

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

TEST(WriteFileReplacing, FailuresKeepTheOldFileAndTheirKinds)
{
    TTempDir dir;
    EXPECT_THROW(WriteFileReplacing(dir / "missing/a.json", "x"), EInOutError);
    EXPECT_THROW(WriteFileReplacing(dir / "bad|name.json", "x"), EArgumentError);
    EXPECT_THROW(WriteFileReplacing("", "x"), EArgumentError);
    EXPECT_THROW(WriteFileReplacing(dir / std::string(300, 'n'), "x"), EInOutError);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every file";
    const std::string path = dir.Write("ro/a.json", "old");
    ::chmod(path.c_str(), 0444);
    EXPECT_THROW(WriteFileReplacing(path, "new"), EFCreateError);
    EXPECT_EQ(ReadAll(path), "old");
    ::chmod((dir / "ro").c_str(), 0555);
    ::chmod(path.c_str(), 0644);
    EXPECT_THROW(WriteFileReplacing(path, "new"), EFCreateError);
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(ListDirectory(dir / "ro").size(), 1u);
}

}  // namespace
}  // namespace Ledgerwick
