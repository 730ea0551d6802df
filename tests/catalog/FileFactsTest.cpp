/*
 * Checks the single facts that TBdsInfo reads from one file or from the text of a root path: the
 * numeric file version, version strings, the package description, the version label and the
 * package suffix. The file tests build small PE images in a temporary folder, so each one decides
 * which resources a file has. A fact that cannot be found is expected as an empty string and not
 * as an error, whether the resource, the file or the PE format is missing.
 */
#include <gtest/gtest.h>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TPeImage;
using Testing::TTempDir;
using Testing::TVersionNumbers;
using Testing::Utf16z;

TEST(GetFileVersion, PrintsTheFourPartsOfTheFileVersionOnly)
{
    TTempDir dir;
    TPeImage ide;
    ide.Dll = false;
    // File and product version differ in every part, so an answer taken from the wrong one would
    // show.
    ide.FileVersion = TVersionNumbers{29, 0, 51961, 7529};
    ide.ProductVersion = TVersionNumbers{1, 2, 3, 4};
    ide.WriteFile(dir / "bds.exe");
    TPeImage highest;
    // 65535 is the largest value of a 16-bit part; a part read as a signed number would come out
    // as -1.
    highest.FileVersion = TVersionNumbers{65535, 65535, 65535, 65535};
    highest.WriteFile(dir / "highest.bpl");
    TPeImage stringsOnly;
    // This image has a version text but no numeric version. The text must not stand in for the
    // numbers, so the answer below is empty.
    stringsOnly.Strings = {{0x0409, 1200, {{"FileVersion", "1.0.0.0"}}}};
    stringsOnly.WriteFile(dir / "strings.bpl");
    TPeImage none;
    none.Imports = {"rtl370.bpl"};
    none.WriteFile(dir / "none.bpl");

    EXPECT_EQ(TBdsInfo::GetFileVersion(dir / "bds.exe"), "29.0.51961.7529");
    EXPECT_EQ(TBdsInfo::GetFileVersion(dir / "highest.bpl"), "65535.65535.65535.65535");
    EXPECT_EQ(TBdsInfo::GetFileVersion(dir / "strings.bpl"), "");
    EXPECT_EQ(TBdsInfo::GetFileVersion(dir / "none.bpl"), "");
    // A text file that holds nothing but a version is not a PE image, so its content is not
    // returned.
    EXPECT_EQ(TBdsInfo::GetFileVersion(dir.Write("readme.txt", "29.0.51961.7529")), "");
    EXPECT_EQ(TBdsInfo::GetFileVersion(dir / "missing.exe"), "");
    EXPECT_EQ(TBdsInfo::GetFileVersion(dir.Path()), "");
}

TEST(GetVersionInfoString, OnlyTheFirstTranslationIsAsked)
{
    TTempDir dir;
    struct Case {
        const char* Name;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> Translations;
        const char* Key;
        std::string Expected;
    };
    // In the case without a table, 0x0410 comes first and the image has no strings for it. The
    // second entry, 0x0409, would have a description, but it is not tried, so the answer is empty.
    const Case cases[] = {
        {"first translation's table", {{0x0407, 1252}, {0x0409, 1200}}, "FileDescription", "Deutsch"},
        {"order of the tables does not count", {{0x0409, 1200}, {0x0407, 1252}}, "FileDescription", "English"},
        {"keys compare without case", {{0x0409, 1200}}, "filedescription", "English"},
        {"the value is trimmed", {{0x0409, 1200}}, "LegalCopyright", "(c) Corvanel"},
        {"a string of the other table is not taken", {{0x0407, 1252}}, "LegalCopyright", ""},
        {"a translation without table", {{0x0410, 1200}, {0x0409, 1200}}, "FileDescription", ""},
        {"no translation at all", {}, "FileDescription", ""},
        {"an empty value", {{0x0409, 1200}}, "Comments", ""},
        {"a missing key", {{0x0409, 1200}}, "ProductName", ""},
    };
    for (const auto& c : cases) {
        TPeImage image;
        image.FileVersion = TVersionNumbers{1, 0, 0, 0};
        // Each image carries both tables, the 0x0409 one first, and only the translation list
        // changes from case to case. "Deutsch" can therefore only come from following that list
        // and not from taking the first table.
        image.Strings = {
            {0x0409,
             1200,
             {{"FileDescription", "English"}, {"LegalCopyright", " \t(c) Corvanel\r\n "}, {"Comments", ""}}},
            {0x0407, 1252, {{"FileDescription", "Deutsch"}}}};
        image.Translations = c.Translations;
        const std::string path = dir / (std::string(c.Name) + ".bpl");
        image.WriteFile(path);
        EXPECT_EQ(TBdsInfo::GetVersionInfoString(path, c.Key), c.Expected) << c.Name;
    }
    EXPECT_EQ(TBdsInfo::GetVersionInfoString(dir / "missing.bpl", "FileDescription"), "");
}

TEST(GetVersionInfoString, CopyrightAndDescriptionAreItsTwoNamedStrings)
{
    TTempDir dir;
    TPeImage image;
    image.Strings = {{0x0409, 1200, {{"LegalCopyright", "Copyright \xC2\xA9 1995-2025"}, {"FileDescription", "IDE"}}}};
    image.WriteFile(dir / "bds.exe");
    EXPECT_EQ(TBdsInfo::GetLegalCopyright(dir / "bds.exe"), "Copyright \xC2\xA9 1995-2025");
    EXPECT_EQ(TBdsInfo::GetFileDescription(dir / "bds.exe"), "IDE");
}

TEST(GetBplDescription, ReadsTheTrimmedUtf16DescriptionResource)
{
    TTempDir dir;
    struct Case {
        const char* Name;
        std::map<std::string, std::string> RcData;
        std::string Expected;
    };
    // The case without terminator gives its length, 4, because the literal holds zero bytes: the
    // two UTF-16 units "A" and "B" fill the resource, and reading has to stop at its end. In
    // "First" and "Second" the data goes on after the first zero, and the rest is ignored.
    const Case cases[] = {
        {"plain", {{"DESCRIPTION", Utf16z("Runtime package")}}, "Runtime package"},
        {"trimmed", {{"DESCRIPTION", Utf16z(" \tVCL \xC3\xA9l\xC3\xA9ments\r\n")}}, "VCL \xC3\xA9l\xC3\xA9ments"},
        {"ends at the first zero", {{"DESCRIPTION", Utf16z("First") + Utf16z("Second")}}, "First"},
        {"without terminator", {{"DESCRIPTION", std::string("A\0B\0", 4)}}, "AB"},
        {"name in other case", {{"Description", Utf16z("Found")}}, "Found"},
        {"no such resource", {{"PACKAGEINFO", Utf16z("Other")}}, ""},
        {"no resources", {}, ""},
    };
    for (const auto& c : cases) {
        TPeImage image;
        image.RcData = c.RcData;
        image.Imports = {"rtl370.bpl"};
        const std::string path = dir / (std::string(c.Name) + ".bpl");
        image.WriteFile(path);
        EXPECT_EQ(TBdsInfo::GetBplDescription(path), c.Expected) << c.Name;
    }
    EXPECT_EQ(TBdsInfo::GetBplDescription(dir / "missing.bpl"), "");
    // The word DESCRIPTION in a plain text file is not a resource of that name.
    EXPECT_EQ(TBdsInfo::GetBplDescription(dir.Write("text.bpl", "DESCRIPTION")), "");
}

TEST(GetVersionLabel, IsTheLastPartOfTheRootAfterOneTrailingSeparator)
{
    struct Case {
        const char* Root;
        const char* Label;
        const char* Suffix;
    };
    // Only one separator is taken off the end, so the root with two still ends in one and its last
    // part is empty. The suffix is the label without its dots: "1.2.3" gives "123", and "Current"
    // stays as it is.
    const Case cases[] = {
        {"/opt/Studio/37.0", "37.0", "370"},
        {"/opt/Studio/37.0/", "37.0", "370"},
        {"/opt/Studio/37.0//", "", ""},
        {"37.0", "37.0", "370"},
        {"/opt/Studio/Current", "Current", "Current"},
        {"/opt/Studio/1.2.3", "1.2.3", "123"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const std::string root = Testing::Native(c.Root);
        EXPECT_EQ(TBdsInfo::GetVersionLabel(root), c.Label) << root;
        EXPECT_EQ(TBdsInfo::GetPackageSuffix(root), c.Suffix) << root;
    }
}

}  // namespace
}  // namespace Ledgerwick
