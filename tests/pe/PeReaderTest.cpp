#include <gtest/gtest.h>

#include "pe/PeFile.h"
#include "pe/PeImports.h"
#include "pe/PeResources.h"
#include "tests/fixtures/PeBuilder.h"

namespace Ledgerwick {
namespace {

using Testing::TPeDamage;
using Testing::TPeImage;
using Testing::TVersionNumbers;
using Testing::Utf16z;

// The two string tables differ in language and code page, so a reader that mixes up their order or
// their translations is noticed. Translations is not set here, yet the tests expect one pair for
// each table.
TPeImage FullImage(bool aPe32Plus)
{
    TPeImage image;
    image.Pe32Plus = aPe32Plus;
    image.Imports = {"rtl370.bpl", "KERNEL32.dll"};
    image.FileVersion = TVersionNumbers{29, 0, 51961, 7529};
    image.ProductVersion = TVersionNumbers{1, 2, 3, 4};
    image.Strings = {{0x0409, 1200, {{"FileDescription", "Runtime \xC3\xBC library"}, {"Empty", ""}}},
                     {0x0407, 1252, {{"FileDescription", "Laufzeit"}}}};
    image.RcData["DESCRIPTION"] = Utf16z("Package");
    image.RcData["PACKAGEINFO"] = std::string("\x01\x02\x03", 3);
    image.Manifest = "<assembly/>";
    return image;
}

TEST(PeResources, ReadsTheVersionResourceOfPe32AndPe32PlusImages)
{
    for (const bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "PE32+" : "PE32");
        const std::string bytes = FullImage(plus).Build();
        const auto info = ReadPeVersionInfo(bytes);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->HasFixedInfo);
        // Each 32-bit half packs two 16-bit numbers, the earlier one in the high word: 29.0
        // becomes 0x001D0000. The unsigned suffix matters in the next check, because 51961 << 16
        // does not fit a signed int.
        EXPECT_EQ(info->FileVersionMS, (29u << 16) | 0u);
        EXPECT_EQ(info->FileVersionLS, (51961u << 16) | 7529u);
        ASSERT_EQ(info->Translations.size(), 2u);
        EXPECT_EQ(info->Translations[0].Language, 0x0409);
        EXPECT_EQ(info->Translations[0].CodePage, 1200);
        EXPECT_EQ(info->Translations[1].Language, 0x0407);
        EXPECT_EQ(info->Translations[1].CodePage, 1252);
        ASSERT_EQ(info->StringTables.size(), 2u);
        // The key is the language and the code page in four hex digits each: 0x0409 and 1200
        // (0x04B0) give 040904B0, while 1252 (0x04E4) ends the second key.
        EXPECT_EQ(info->StringTables[0].Key, "040904B0");
        ASSERT_EQ(info->StringTables[0].Strings.size(), 2u);
        EXPECT_EQ(info->StringTables[0].Strings[0].Key, "FileDescription");
        EXPECT_EQ(info->StringTables[0].Strings[0].Value, "Runtime \xC3\xBC library");
        EXPECT_EQ(info->StringTables[0].Strings[1].Value, "");
        EXPECT_EQ(info->StringTables[1].Key, "040704E4");
        EXPECT_EQ(info->StringTables[1].Strings[0].Value, "Laufzeit");

        EXPECT_EQ(ReadPeRcData(bytes, "description"), Utf16z("Package")) << "names compare without case";
        EXPECT_EQ(ReadPeRcData(bytes, "PACKAGEINFO"), std::string("\x01\x02\x03", 3));
        // One letter too many and one too few: a comparison of only the common prefix would find
        // the resource in either case.
        EXPECT_FALSE(ReadPeRcData(bytes, "DESCRIPTIONS"));
        EXPECT_FALSE(ReadPeRcData(bytes, "DESCRIPTIO"));
        EXPECT_EQ(ReadPeManifest(bytes), "<assembly/>");
    }
}

TEST(PeResources, MissingPartsGiveNothing)
{
    TPeImage bare;
    bare.Imports = {"a.dll"};
    EXPECT_FALSE(ReadPeVersionInfo(bare.Build()));
    EXPECT_FALSE(ReadPeManifest(bare.Build()));
    EXPECT_FALSE(ReadPeRcData(bare.Build(), "DESCRIPTION"));

    TPeImage stringsOnly;
    // String tables without a FileVersion: the version resource exists, so the result is set, but
    // the fixed block is reported as missing.
    stringsOnly.Strings = {{0x0409, 1200, {{"FileDescription", "x"}}}};
    const auto info = ReadPeVersionInfo(stringsOnly.Build());
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->HasFixedInfo);
    EXPECT_EQ(info->Translations.size(), 1u);

    TPeImage noPairs;
    noPairs.FileVersion = TVersionNumbers{1, 0, 0, 0};
    // emplace() sets the list of translations but leaves it empty, which is not the same as
    // leaving it unset.
    noPairs.Translations.emplace();
    const auto empty = ReadPeVersionInfo(noPairs.Build());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Translations.empty());
    EXPECT_TRUE(empty->StringTables.empty());

    EXPECT_FALSE(ReadPeVersionInfo("MZ not a PE file"));
    EXPECT_FALSE(ReadPeVersionInfo(""));
}

TEST(PeResources, UnterminatedUtf16TextEndsWithTheBytes)
{
    struct Case {
        std::string Bytes;
        std::string Expected;
    };
    // Text ends at the first zero unit or with the last whole unit. In the three-byte case the
    // lone 'b' is half a unit and is dropped; in the five-byte case the single zero at the end is
    // dropped the same way.
    const Case cases[] = {
        {Utf16z("ab") + Utf16z("cd"), "ab"},
        {std::string("a\0b", 3), "a"},
        {std::string("a\0b\0\0", 5), "ab"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16zToUtf8(c.Bytes), c.Expected);
}

// Every shortened and every spoilt form of a complete image must read without a fault; the sanitizer build
// turns any read outside the bytes into a failure.
TEST(PeResources, EveryCutAndEveryChangedByteReadsWithoutFault)
{
    for (const bool plus : {false, true}) {
        const std::string bytes = FullImage(plus).Build();
        // The results are ignored on purpose: a cut image may still yield some parts, and only a
        // crash, an exception or a stray read counts as failure.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::string cut = bytes.substr(0, length);
            ReadPeVersionInfo(cut);
            ReadPeRcData(cut, "DESCRIPTION");
            ReadPeManifest(cut);
            ReadPeImports(cut);
        }
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // Zero, all bits set and the largest positive signed byte push sizes and offsets to
            // their extremes: 0xFF in the top byte of 0x00000200 makes it 0xFF000200.
            for (const char value : {'\x00', '\xFF', '\x7F'}) {
                // A fresh copy for each value keeps the damage to one byte at a time.
                std::string changed = bytes;
                changed[at] = value;
                ReadPeVersionInfo(changed);
                ReadPeRcData(changed, "DESCRIPTION");
                ReadPeManifest(changed);
                ReadPeImports(changed);
            }
        }
    }
}

TEST(PeFile, SectionsMapTheLargerOfTheirSizesAndTheFirstMatchWins)
{
    TPeImage image;
    image.Imports = {"a.dll"};
    image.RcData["X"] = "x";
    const std::string bytes = image.Build();
    const TMemoryBytes source(bytes);
    const auto file = TPeFile::Open(source);
    ASSERT_TRUE(file);
    // .rsrc at 0x1000 (file 0x200), .idata at 0x2000 (file 0x400), each 0x200 bytes of raw data.
    EXPECT_EQ(file->RvaToFileOffset(0x1000), 0x200u);
    // The last byte of .rsrc: 0x11FF - 0x1000 + 0x200 = 0x3FF.
    EXPECT_EQ(file->RvaToFileOffset(0x11FF), 0x3FFu);
    EXPECT_EQ(file->RvaToFileOffset(0x2010), 0x410u);
    EXPECT_FALSE(file->RvaToFileOffset(0x0FFF));
    // The first address past .idata, as 0x2000 + 0x200 = 0x2200; the end of a section is
    // exclusive.
    EXPECT_FALSE(file->RvaToFileOffset(0x2200));
    EXPECT_FALSE(file->RvaToFileOffset(0xFFFFFFFF));
    const auto imports = file->DataDirectory(1);
    ASSERT_TRUE(imports);
    EXPECT_EQ(imports->Rva, 0x2000u);
    // Index 1 above is the import table. A PE header has at most the sixteen directories 0 to 15,
    // so 16 must give nothing.
    EXPECT_FALSE(file->DataDirectory(16));
}

TEST(PeFile, AFileCutShortAnywhereIsNoWholeImage)
{
    TPeImage image;
    image.Imports = {"a.dll"};
    image.RcData["X"] = "x";
    const std::string bytes = image.Build();
    const TMemoryBytes whole(bytes);
    ASSERT_TRUE(TPeFile::Open(whole) && TPeFile::Open(whole)->IsWhole());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::string cut = bytes.substr(0, length);
        const TMemoryBytes source(cut);
        const auto file = TPeFile::Open(source);
        EXPECT_FALSE(file && file->IsWhole()) << "cut at " << length;
    }
}

// Counts what a reader fetches, so that a test sees the bytes read and not the time taken.
class TCountingBytes : public TMemoryBytes {
public:
    using TMemoryBytes::TMemoryBytes;
    // Mutable because Fetch is const and still has to count.
    mutable std::uint64_t Fetched = 0;

protected:
    std::string Fetch(std::uint64_t aOffset, std::size_t aLength) const override
    {
        Fetched += aLength;
        return TMemoryBytes::Fetch(aOffset, aLength);
    }
};

TEST(PeImports, ACraftedImportTableCostsASmallMultipleOfItsSize)
{
    const std::string image = Testing::CraftedImportPackage(1 << 20);
    // The bound below comes to the size of the image, or twice the import table. A descriptor
    // takes 20 bytes, so reading a 512-byte name again for each one would cost over 25 times the
    // table.
    const TCountingBytes source(image);
    const auto names = ReadPeImports(source);
    ASSERT_EQ(names.size(), 1u) << "every descriptor names the same module";
    EXPECT_EQ(names[0], std::string(512, 'a')) << "a name stops at its fixed length";
    // The import table is the first half of the file.
    EXPECT_LT(source.Fetched, 2 * image.size() / 2) << source.Fetched;
}

TEST(PeImports, ModuleImportsAreReadFromBothWidthsWherePackageImportsTakeOnlyPe32)
{
    for (const bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "PE32+" : "PE32");
        const std::string bytes = FullImage(plus).Build();
        const std::vector<std::string> both = {"KERNEL32.dll", "rtl370.bpl"};
        EXPECT_EQ(ReadModuleImports(TMemoryBytes(bytes)), both);
        EXPECT_EQ(ReadPeImports(bytes), plus ? std::vector<std::string>{} : both);
    }
}

}  // namespace
}  // namespace Ledgerwick
