/*
 * Checks the functions that split, compare, extend and shorten a semicolon-separated list of
 * folders such as the Windows PATH. Adding and removing recognise a folder in its different
 * spellings, yet must hand back the other entries character for character, empty ones included.
 */
#include "delivery/PathList.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"

namespace Ledgerwick {
namespace {

constexpr char Folder[] = R"(C:\Program Files (x86)\Ledgerwick)";

TEST(PathListTest, SplitKeepsEveryEntryEmptyOnesIncluded)
{
    EXPECT_EQ(SplitPathList(""), std::vector<std::string>{""});
    // Three separators always make four entries, the last one empty because the text ends in a
    // separator.
    EXPECT_EQ(SplitPathList(R"(C:\a;;C:\b;)"), (std::vector<std::string>{R"(C:\a)", "", R"(C:\b)", ""}));
}

TEST(PathListTest, SameEntryIgnoresCaseQuotesBlanksAndClosingSeparator)
{
    struct TCase {
        const char* Entry;
        const char* Folder;
        bool Same;
    };
    const TCase cases[] = {
        {R"(c:\program files (x86)\LEDGERWICK)", Folder, true},
        {R"( "C:\Program Files (x86)\Ledgerwick\" )", Folder, true},
        {R"(C:\Program Files (x86)\Ledgerwick/)", Folder, true},
        {R"(C:\Program Files (x86)\Ledgerwick2)", Folder, false},
        {R"(C:\Program Files (x86))", Folder, false},
        {"", Folder, false},
        {R"(C:\)", R"(C:\)", true},
        {"C:", R"(C:\)", false},
        // Only A to Z fold: Windows' own folding of other letters is not guessed at.
        {"C:\\\xC3\x84rger", "C:\\\xC3\xA4rger", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SamePathEntry(c.Entry, c.Folder), c.Same) << c.Entry << " / " << c.Folder;
}

TEST(PathListTest, AddAppendsOnceWithOneSeparator)
{
    const std::string folder = Folder;
    EXPECT_EQ(AddPathEntry("", Folder), folder);
    EXPECT_EQ(AddPathEntry(R"(C:\Windows)", Folder), R"(C:\Windows;)" + folder);
    // A list that already ends in a separator gets no second one, which would leave an empty entry
    // in the middle.
    EXPECT_EQ(AddPathEntry(R"(C:\Windows;)", Folder), R"(C:\Windows;)" + folder);
    // The folder is present in other case, quoted and with a closing separator, so the list comes
    // back unchanged.
    const std::string present = R"(C:\Windows;"c:\program files (x86)\ledgerwick\";D:\tools)";
    EXPECT_EQ(AddPathEntry(present, Folder), present);
}

TEST(PathListTest, RemoveTakesOnlyTheFolderAndKeepsTheRestAsItWas)
{
    const std::string folder = Folder;
    struct TCase {
        std::string Before;
        std::string After;
    };
    // In the fifth case the six entries lose the two that name the folder; the four left, two of
    // them empty, join to %SystemRoot%;;D:\x; again.
    const TCase cases[] = {
        {folder, ""},
        {R"(C:\Windows;)" + folder, R"(C:\Windows)"},
        {folder + R"(;C:\Windows)", R"(C:\Windows)"},
        {folder + ";", ""},
        {R"(%SystemRoot%;;)" + folder + R"(\;D:\x;)" + folder + ";", R"(%SystemRoot%;;D:\x;)"},
        {R"(C:\Windows;C:\Program Files (x86)\Ledgerwick2)", R"(C:\Windows;C:\Program Files (x86)\Ledgerwick2)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RemovePathEntry(c.Before, Folder), c.After) << c.Before;
}

TEST(PathListTest, LengthIsNoLimit)
{
    std::string path;
    // Builds a list of more than 74000 characters, beyond the 32767 that Windows allows an
    // environment variable.
    for (int i = 0; i < 2000; ++i)
        path += R"(C:\Some\Rather\Long\Folder\Number)" + std::to_string(i) + ";";
    // Without its closing separator the list can be compared exactly after adding and again after
    // removing.
    path.pop_back();
    const std::string added = AddPathEntry(path, Folder);
    EXPECT_EQ(added, path + ";" + Folder);
    EXPECT_EQ(RemovePathEntry(added, Folder), path);
}

TEST(PathListTest, FolderThatNoEntryCanCarryIsRefused)
{
    // A semicolon would split the folder into two entries, and blanks or quotation marks are
    // ignored when entries are compared.
    for (const char* folder : {"", "  ", R"(C:\a;b)", R"("C:\a")"}) {
        EXPECT_THROW(AddPathEntry(R"(C:\Windows)", folder), EArgumentError) << folder;
        EXPECT_THROW(RemovePathEntry(R"(C:\Windows)", folder), EArgumentError) << folder;
    }
}

}  // namespace
}  // namespace Ledgerwick
