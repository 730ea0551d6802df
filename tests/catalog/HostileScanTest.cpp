#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Exceptions.h"
#include "platform/ProcessToken.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/PeakMemory.h"
#include "tests/fixtures/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Ledgerwick {
namespace {

using Testing::TTempDir;

// The descriptions differ from those in the packages, so a test can tell which source a library's
// description came from.
const char* const Catalog = R"({"libraries": [{"folder": "rtl", "bplPrefix": "rtl", "description": "catalog rtl"},
    {"folder": "vcl", "bplPrefix": "vcl", "description": "catalog vcl"}]})";

/// rtl with version.txt and package, vcl with a package that imports rtl, and a versioned bds.exe.
class HostileScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name 37.0 matters: it gives the suffix 370 that the package names below
        // carry.
        FDir.Write("37.0/source/catalog.json", Catalog);
        FDir.Write("37.0/source/rtl/version.txt", "1.0\n");
        FDir.MakeDir("37.0/source/vcl");
        Testing::TPeImage rtl;
        rtl.FileVersion = Testing::TVersionNumbers{1, 0, 0, 0};
        rtl.RcData["DESCRIPTION"] = Testing::Utf16z("rtl package");
        rtl.WriteFile(Root("bin/rtl370.bpl"));
        Testing::TPeImage vcl = rtl;
        vcl.RcData["DESCRIPTION"] = Testing::Utf16z("vcl package");
        vcl.Imports = {"rtl370.bpl"};
        vcl.WriteFile(Root("bin/vcl370.bpl"));
        Testing::TPeImage ide;
        ide.Dll = false;
        ide.FileVersion = Testing::TVersionNumbers{37, 0, 1, 2};
        ide.WriteFile(Root("bin/bds.exe"));
    }

#ifndef _WIN32
    /// Puts something else in the place of a file of the installation.
    void ReplaceByFifo(const std::string& aRelative) const
    {
        // The old file has to go first, since mkfifo fails on a name that exists. A failing
        // ASSERT_EQ leaves only this helper, not the test that called it.
        std::filesystem::remove(Root(aRelative));
        ASSERT_EQ(::mkfifo(Root(aRelative).c_str(), 0644), 0);
    }
    void ReplaceByLink(const std::string& aRelative, const std::string& aTarget) const
    {
        // As with mkfifo, symlink does not replace an existing name.
        std::filesystem::remove(Root(aRelative));
        ASSERT_EQ(::symlink(aTarget.c_str(), Root(aRelative).c_str()), 0);
    }
#endif

    // The reference points into aCatalog, so it should be fetched again after another Scan. An
    // unknown folder throws, because there is no library to refer to, and that fails the test.
    const TRadLib& Lib(const TRadLibCatalog& aCatalog, const std::string& aFolder) const
    {
        for (std::size_t i = 0; i < aCatalog.Count(); ++i)
            if (aCatalog[i].Folder() == aFolder)
                return aCatalog[i];
        throw std::runtime_error("no library " + aFolder);
    }

    std::string Root(const std::string& aRelative = "") const
    {
        return FDir / ("37.0/" + aRelative);
    }

    TTempDir FDir;
};

// FIFOs, devices and links of POSIX.
#ifndef _WIN32
// A FIFO gives what an unreadable file gives, at once; the test runner's time limit catches a reader that waits.
TEST_F(HostileScan, AFifoInAReadersPlaceAnswersLikeAnUnreadableFile)
{
    ReplaceByFifo("source/rtl/version.txt");
    ReplaceByFifo("bin/vcl370.bpl");
    ReplaceByFifo("bin/bds.exe");
    TRadLibCatalog catalog;
    catalog.Scan(Root());
    const TRadLib& rtl = Lib(catalog, "rtl");
    EXPECT_EQ(rtl.TxtVersion(), "");
    EXPECT_EQ(rtl.Version(), "1.0.0.0") << "the package's version instead";
    const TRadLib& vcl = Lib(catalog, "vcl");
    EXPECT_EQ(vcl.BplVersion(), "");
    EXPECT_EQ(vcl.Version(), "") << "the IDE's version is not there either";
    EXPECT_EQ(vcl.Description(), "catalog vcl");
    // A missing package would have made vcl depend on rtl; one that is present but unreadable must
    // not.
    EXPECT_TRUE(vcl.Dependencies().empty()) << "a package that exists but cannot be read imports nothing";
    EXPECT_EQ(TBdsInfo::GetPeImports(Root("bin/vcl370.bpl")), std::vector<std::string>{});

    // The catalog is the one file that the scan does not do without, so here the same replacement
    // has to raise an error.
    ReplaceByFifo("source/catalog.json");
    try {
        catalog.Scan(Root());
        ADD_FAILURE() << "a FIFO was read as the catalog";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + Root("source/catalog.json") + "\": not a regular file (a FIFO)");
    }
}

TEST_F(HostileScan, DevZeroBehindALinkTakesNoMemory)
{
    // A peak value never falls, so the difference at the end covers the highest use of both scans,
    // even if the memory was given back in between.
    const std::uint64_t before = Testing::PeakResidentBytes();
    // With all four files replaced, rtl has neither text, package nor IDE version left, and vcl
    // falls back to the description in the catalog.
    for (const char* file : {"source/rtl/version.txt", "bin/rtl370.bpl", "bin/vcl370.bpl", "bin/bds.exe"})
        ReplaceByLink(file, "/dev/zero");
    TRadLibCatalog catalog;
    catalog.Scan(Root());
    EXPECT_EQ(Lib(catalog, "rtl").Version(), "");
    EXPECT_EQ(Lib(catalog, "vcl").Description(), "catalog vcl");

    ReplaceByLink("source/catalog.json", "/dev/zero");
    // With administrator rights the link leads outside, and the catalog counts as absent.
    if (ProcessIsElevated())
        EXPECT_THROW(catalog.Scan(Root()), ECatalogNotFound);
    else
        EXPECT_THROW(catalog.Scan(Root()), EInOutError);
    // 50 << 20 is 50 MiB, a bound that a reader following the endless device would soon pass.
    EXPECT_LT(Testing::PeakResidentBytes() - before, std::uint64_t{50} << 20);
}
#endif

// Only the headers, the section table, the import table and the resources are read, so the size of a package
// plays no part: the file here is sparse and takes no room.
TEST_F(HostileScan, AHugePackageIsReadOnlyWhereItIsUsed)
{
    std::filesystem::resize_file(Root("bin/vcl370.bpl"), std::uint64_t{8} << 30);
    const std::uint64_t before = Testing::PeakResidentBytes();
    TRadLibCatalog catalog;
    catalog.Scan(Root());
    const TRadLib& vcl = Lib(catalog, "vcl");
    EXPECT_EQ(vcl.BplVersion(), "1.0.0.0");
    EXPECT_EQ(vcl.Description(), "vcl package");
    ASSERT_EQ(vcl.Dependencies().size(), 1u);
    EXPECT_EQ(vcl.Dependencies()[0]->Folder(), "rtl");
    EXPECT_LT(Testing::PeakResidentBytes() - before, std::uint64_t{50} << 20);
}

// Sparse files take no room on disk but would take their whole size from a reader that read them whole.
TEST_F(HostileScan, SparseFilesCostOnlyWhatIsReadOfThem)
{
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t before = Testing::PeakResidentBytes();
    std::filesystem::resize_file(Root("source/rtl/version.txt"), std::uint64_t{64} << 20);
    FDir.Write("37.0/source/vcl/version.txt", "");
    std::filesystem::resize_file(Root("source/vcl/version.txt"), std::uint64_t{64} << 20);
    TRadLibCatalog catalog;
    catalog.Scan(Root());
    EXPECT_EQ(Lib(catalog, "rtl").TxtVersion(), "1.0");
    EXPECT_EQ(Lib(catalog, "vcl").TxtVersion(), "") << "NULs are blank, and only the first 4 KiB are read";

    std::filesystem::resize_file(Root("source/catalog.json"), std::uint64_t{2} << 30);
    try {
        catalog.Scan(Root());
        ADD_FAILURE() << "a catalog of 2 GiB was read";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(),
                  "Catalog too large (2147483648 bytes; the limit is 16777216): " + Root("source/catalog.json"));
    }
    EXPECT_LT(Testing::PeakResidentBytes() - before, std::uint64_t{50} << 20);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

// Whoever may write the source folder can make thousands of folders and a catalog of hundreds of thousands of
// rows within its size limit; each folder costs one lookup, not a pass over every row (which took 18 s here).
// The lookup is the same code everywhere; under Wine each folder's file-system calls cost so much more that the
// time would measure them, not it.
#ifndef _WIN32
TEST_F(HostileScan, ManyFoldersAgainstALongCatalogCostLittle)
{
    std::string catalog = R"({"libraries": [)";
    for (int i = 0; i < 400000; ++i)
        catalog += R"({"folder": "row)" + std::to_string(i) + R"("},)";
    catalog += R"({"folder": "Folder3999", "note": "last row"}]})";
    ASSERT_LT(catalog.size(), CatalogSizeLimit);
    FDir.Write("37.0/source/catalog.json", catalog);
    for (int i = 0; i < 4000; ++i)
        FDir.MakeDir("37.0/source/folder" + std::to_string(i));
    const auto started = std::chrono::steady_clock::now();
    TRadLibCatalog scanned;
    scanned.Scan(Root());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(Lib(scanned, "folder3999").Note(), "last row");
}
#endif

// Windows itself refuses such names, so only other systems can have them.
#ifndef _WIN32
TEST_F(HostileScan, NamesWindowsCouldNotHoldAreLeftOutWithAWarning)
{
    for (const char* name : {"q\"uote", "tab\there", "line\nbreak", "Caf\xe9", "trailing.", "blank "})
        FDir.MakeDir(std::string("37.0/source/") + name);
    FDir.Write("37.0/source/vcl/a|b.cdx.json", "{}");
    FDir.Write("37.0/source/vcl/\xff.cdx.json", "{}");
    TRadLibCatalog catalog;
    catalog.Scan(Root());
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < catalog.Count(); ++i)
        folders.push_back(catalog[i].Folder());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"rtl", "vcl"}));
    EXPECT_EQ(Lib(catalog, "vcl").SbomFile(), "");
    ASSERT_EQ(Lib(catalog, "vcl").Dependencies().size(), 1u) << "the scan went on to its end";

    std::vector<std::string> warnings;
    for (const TScanWarning& warning : catalog.Warnings())
        warnings.push_back(warning.Item + " | " + warning.Message);
    std::sort(warnings.begin(), warnings.end());
    const std::string source = Root("source/");
    const std::string illegal = "its name holds a character that Windows does not allow in paths: ";
    const std::string ending = "its name ends in a dot or a blank, which Windows cannot open: ";
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Caf\\xe9 | Folder left out - its name is not UTF-8 text: " + source + "Caf\\xe9",
                            "blank  | Folder left out - " + ending + source + "blank ",
                            "line\nbreak | Folder left out - " + illegal + source + "line\nbreak",
                            "q\"uote | Folder left out - " + illegal + source + "q\"uote",
                            "tab\there | Folder left out - " + illegal + source + "tab\there",
                            "trailing. | Folder left out - " + ending + source + "trailing.",
                            "vcl | SBOM file left out - " + illegal + source + "vcl/a|b.cdx.json",
                            "vcl | SBOM file left out - its name is not UTF-8 text: " + source + "vcl/\\xff.cdx.json",
                        }));

    FDir.MakeDir("37.0/source/fine");
    catalog.Scan(Root() + "/");
    EXPECT_EQ(catalog.Count(), 3u);
    EXPECT_EQ(catalog.Warnings().size(), 8u) << "each scan reports anew";
}
#endif

TEST_F(HostileScan, APackagePrefixWindowsCouldNotHoldNamesThePathAndTheRow)
{
    // The backslash belongs to the JSON, since the literal is raw, so the prefix itself is v"cl.
    // The catalog writes the folder as "VCL" although it is "vcl" on disk, and the entry still
    // applies.
    FDir.Write("37.0/source/catalog.json", R"({"libraries": [{"folder": "rtl", "bplPrefix": "rtl"},
        {"folder": "VCL", "bplPrefix": "v\"cl"}]})");
    TRadLibCatalog catalog;
    try {
        catalog.Scan(Root());
        ADD_FAILURE() << "the scan went on";
    } catch (const EArgumentError& e) {
        // The row number counts from zero, so libraries[1] is the second entry, and the folder is
        // quoted in the catalog's spelling.
        EXPECT_EQ(e.Message(), "Illegal characters in path: \"" + Root("bin/v\"cl370.bpl") +
                                   "\" (bplPrefix of catalog libraries[1] (\"VCL\"): " + Root("source/catalog.json") +
                                   ")");
    }
}

}  // namespace
}  // namespace Ledgerwick
