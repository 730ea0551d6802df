#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/Path.h"

namespace Ledgerwick {
namespace {

TEST(PathJoin, JoinsWithTheNativeSeparator)
{
    struct Case {
        const char* Folder;
        const char* Name;
        const char* Expected;
    };
    const Case cases[] = {
        {"", "name", "name"},
        {"/root", "", "/root"},
        {"/root", "source", "/root/source"},
        {"/root/", "source", "/root/source"},
        {"/root", "/abs/file", "/abs/file"},
        {"/root", "My Lib.CDX.json", "/root/My Lib.CDX.json"},
        {"/root", "a*?b", "/root/a*?b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathJoin(c.Folder, c.Name), c.Expected) << c.Folder << " + " << c.Name;
}

TEST(PathJoin, InvalidCharactersRaiseAnArgumentError)
{
    for (const char* bad : {"a\"b", "a<b", "a>b", "a|b", "a\tb", "a\x01"}) {
        EXPECT_THROW(PathJoin("/root", bad), EArgumentError) << bad;
        EXPECT_THROW(PathJoin(bad, "name"), EArgumentError) << bad;
    }
}

TEST(PathParts, FolderAndNameOfAPath)
{
    EXPECT_EQ(ExtractFileDir("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(ExtractFileDir("/c.txt"), "/");
    EXPECT_EQ(ExtractFileDir("c.txt"), "");
    EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(ExtractFileName("c.txt"), "c.txt");
}

}  // namespace
}  // namespace Ledgerwick
