/*
 * Checks which module names are read from the import table of a package. Most tests let TPeImage
 * produce the bytes, whole or with one chosen damage, and ImportsOf writes them to a file and
 * reads it back through GetPeImports. A file that is no usable PE32 image gives an empty list and
 * not an error, while damage further inside costs only the names it touches. The last test edits
 * the finished bytes itself, to reach descriptors that the builder does not produce.
 */
#include <gtest/gtest.h>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "pe/PeFile.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TPeDamage;
using Testing::TPeImage;
using Testing::TTempDir;
using Strings = std::vector<std::string>;

// The file name is the same on each call, so the images of a test are checked one after the other.
Strings ImportsOf(const TTempDir& aDir, const std::string& aBytes)
{
    return TBdsInfo::GetPeImports(aDir.Write("package.bpl", aBytes));
}

TEST(GetPeImports, DamagedFilesGiveNoImports)
{
    TTempDir dir;
    struct Case {
        const char* Name;
        TPeDamage Damage;
    };
    const Case cases[] = {
        {"63 bytes", TPeDamage::pdShort},
        {"no MZ", TPeDamage::pdNoDosSignature},
        {"no PE signature", TPeDamage::pdNoPeSignature},
        {"e_lfanew 0", TPeDamage::pdLfanewZero},
        {"e_lfanew negative", TPeDamage::pdLfanewNegative},
        {"headers cut", TPeDamage::pdHeadersCut},
    };
    for (const auto& c : cases) {
        TPeImage image;
        // Without the damage this import would be found, so an empty list shows that the damage
        // was noticed.
        image.Imports = {"rtl370.bpl"};
        image.Damage = c.Damage;
        EXPECT_EQ(ImportsOf(dir, image.Build()), Strings{}) << c.Name;
    }
    EXPECT_EQ(ImportsOf(dir, ""), Strings{});
    EXPECT_EQ(ImportsOf(dir, "MZ"), Strings{});
    EXPECT_EQ(TBdsInfo::GetPeImports(dir / "missing.bpl"), Strings{});
    EXPECT_EQ(TBdsInfo::GetPeImports(dir.Path()), Strings{});
}

TEST(GetPeImports, OnlyPe32ImagesWithAnImportTableHaveImports)
{
    TTempDir dir;
    TPeImage image;
    image.Imports = {"rtl370.bpl"};
    // The same image is first read successfully, so the empty answer after the switch to PE32+
    // comes from the format alone.
    EXPECT_EQ(ImportsOf(dir, image.Build()), Strings{"rtl370.bpl"});
    image.Pe32Plus = true;
    EXPECT_EQ(ImportsOf(dir, image.Build()), Strings{});
    TPeImage withoutImports;
    withoutImports.RcData["DESCRIPTION"] = "x";
    EXPECT_EQ(ImportsOf(dir, withoutImports.Build()), Strings{});
}

TEST(GetPeImports, NamesAreDistinctWithoutRegardToCaseAndSortedByFoldedAsciiThenCodePoint)
{
    TTempDir dir;
    TPeImage image;
    // Of names that differ only in case the first spelling stays, so "vcl370.bpl" wins over
    // "VCL370.BPL". The underscore (5F) comes before "a" (61) because letters are folded to lower
    // case; folded to capitals it would come last. The single byte E9 is returned as UTF-8, C3 A9.
    image.Imports = {"vcl370.bpl",  "rtl370.bpl", "VCL370.BPL", "Zlib.dll", "_under.dll",
                     "caf\xE9.dll", "abc.dll",    "RTL370.bpl", "b.dll",    "B.DLL"};
    EXPECT_EQ(ImportsOf(dir, image.Build()),
              (Strings{"_under.dll", "abc.dll", "b.dll", "caf\xC3\xA9.dll", "rtl370.bpl", "vcl370.bpl", "Zlib.dll"}));
}

TEST(GetPeImports, SectionHeadersPastTheEndNoLongerMapAndTheOthersStillDo)
{
    TTempDir dir;
    TPeImage image;
    image.Imports = {"rtl370.bpl", "vcl370.bpl"};
    image.Damage = TPeDamage::pdSectionTablePastEnd;
    // The first name still maps to a place in the file and is kept; only the second one is lost.
    EXPECT_EQ(ImportsOf(dir, image.Build()), Strings{"rtl370.bpl"});
}

TEST(GetPeImports, ANameAtTheVeryEndOfTheFileRunsToTheEnd)
{
    TTempDir dir;
    TPeImage image;
    image.Imports = {"rtl370.bpl", "vcl370.bpl"};
    image.Damage = TPeDamage::pdUnterminatedName;
    const std::string bytes = image.Build();
    // The name is 10 characters long, so this makes sure that no terminating zero follows it in
    // the file.
    ASSERT_EQ(bytes.substr(bytes.size() - 10), "vcl370.bpl");
    EXPECT_EQ(ImportsOf(dir, bytes), (Strings{"rtl370.bpl", "vcl370.bpl"}));
}

TEST(GetPeImports, DescriptorsWithoutUsableNameAreSkippedNotTakenAsTheEnd)
{
    TTempDir dir;
    TPeImage image;
    image.Imports = {"zero.dll", "unmapped.dll", "empty.dll", "kept.dll"};
    std::string bytes = image.Build();
    const TMemoryBytes source(bytes);
    const auto file = TPeFile::Open(source);
    ASSERT_TRUE(file);
    // Data directory 1 is the import table. Its address is an RVA and has to be turned into an
    // offset before the bytes can be edited.
    const std::uint32_t table = *file->RvaToFileOffset(file->DataDirectory(1)->Rva);
    std::uint32_t thunks = 0;
    ReadU32(bytes, table, thunks);
    // An import descriptor is 20 bytes long and holds the RVA of its name at offset 12, low byte
    // first. For descriptor 2 the four bytes begin at table + 52.
    auto setName = [&](int aDescriptor, std::uint32_t aRva) {
        for (int i = 0; i < 4; ++i)
            bytes[table + 20 * aDescriptor + 12 + i] = static_cast<char>(aRva >> (8 * i));
    };
    // The three bad names come before the good one, so a reader that took the first of them for
    // the end of the table would miss kept.dll.
    setName(0, 0);
    setName(1, 0x7FFFFFF0);
    setName(2, thunks);
    EXPECT_EQ(ImportsOf(dir, bytes), Strings{"kept.dll"});
}

}  // namespace
}  // namespace Ledgerwick
