/*
 * Checks the path helpers against tables of literal inputs and results: joining a folder and a
 * name, splitting a path, and making one absolute. The tables for joining and splitting use
 * forward slashes and pass inputs and results through Testing::Native, so the same rows serve both
 * platforms. Drive letters and extended prefixes are tried on Windows alone, normalising
 * elsewhere.
 */
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/Path.h"
#include "platform/UserPath.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

TEST(PathJoin, JoinsWithTheNativeSeparator)
{
    struct Case {
        const char* Folder;
        const char* Name;
        const char* Expected;
    };
    // An empty side yields the other side without a separator, and a slash already at the folder's
    // end is not doubled. An absolute name replaces the folder altogether. Wildcards are not
    // refused here.
    const Case cases[] = {
        {"", "name", "name"},
        {"/root", "", "/root"},
        {"/root", "source", "/root/source"},
        {"/root/", "source", "/root/source"},
        {"/root", "/abs/file", "/abs/file"},
        {"/root", "My Lib.CDX.json", "/root/My Lib.CDX.json"},
        {"/root", "a*?b", "/root/a*?b"},
    };
    for (const auto& c : cases) {
        const std::string folder = Testing::Native(c.Folder);
        const std::string name = Testing::Native(c.Name);
        EXPECT_EQ(PathJoin(folder, name), Testing::Native(c.Expected)) << folder << " + " << name;
    }
}

#ifdef _WIN32
TEST(PathJoin, DrivesSlashesAndExtendedPrefixes)
{
    struct Case {
        const char* Folder;
        const char* Name;
        const char* Expected;
    };
    // A name that starts with a drive, a separator or an extended prefix wins over the folder.
    // "C:" and "x" join without a backslash, since "C:x" means the drive's current folder and
    // "C:\x" its root.
    const Case cases[] = {
        {"C:\\root", "D:\\x", "D:\\x"},
        {"C:\\root", "d:x", "d:x"},
        {"C:", "x", "C:x"},
        {"C:\\root/", "x", "C:\\root/x"},
        {"C:\\root", "/x", "/x"},
        {"C:\\root", "\\\\?\\D:\\x", "\\\\?\\D:\\x"},
        {"\\\\server\\share", "x", "\\\\server\\share\\x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathJoin(c.Folder, c.Name), c.Expected) << c.Folder << " + " << c.Name;
}
#endif

TEST(PathJoin, InvalidCharactersRaiseAnArgumentError)
{
    // The rule holds for both arguments and on both platforms; control characters count as invalid
    // too.
    for (const char* bad : {"a\"b", "a<b", "a>b", "a|b", "a\tb", "a\x01"}) {
        EXPECT_THROW(PathJoin("/root", bad), EArgumentError) << bad;
        EXPECT_THROW(PathJoin(bad, "name"), EArgumentError) << bad;
    }
}

TEST(PathParts, FolderAndNameOfAPath)
{
    using Testing::Native;
    EXPECT_EQ(ExtractFileDir(Native("/a/b/c.txt")), Native("/a/b"));
    // A file in the root keeps the slash as its folder; an empty result is for a bare name.
    EXPECT_EQ(ExtractFileDir(Native("/c.txt")), Native("/"));
    EXPECT_EQ(ExtractFileDir("c.txt"), "");
    EXPECT_EQ(ExtractFileName(Native("/a/b/c.txt")), "c.txt");
    EXPECT_EQ(ExtractFileName("c.txt"), "c.txt");
}

#ifndef _WIN32
// Paths already absolute and normal are handed back as they are; every other form is normalised.
TEST(AbsolutePath, NormalFormsStayAndOthersAreNormalised)
{
    struct Case {
        const char* Path;
        const char* Expected;
    };
    // ".." at the root stays at the root. Dots that merely begin a longer name, as in ".b" and
    // "..c", are part of that name.
    const Case cases[] = {
        {"/", "/"},         {"/a", "/a"},       {"/a/b c/d.e", "/a/b c/d.e"},
        {"/a/b/", "/a/b"},  {"/a//b", "/a/b"},  {"//a", "/a"},
        {"/a/./b", "/a/b"}, {"/a/b/.", "/a/b"}, {"/a/../b", "/b"},
        {"/a/b/..", "/a"},  {"/..", "/"},       {"/a/.b/..c", "/a/.b/..c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsolutePath(c.Path), c.Expected) << c.Path;
    // The result depends on the current folder, so just the leading slash and the last four
    // characters are compared.
    const std::string relative = AbsolutePath("x/./y");
    EXPECT_EQ(relative.front(), '/');
    EXPECT_EQ(relative.substr(relative.size() - 4), "/x/y");
}
#endif

}  // namespace
}  // namespace Ledgerwick
