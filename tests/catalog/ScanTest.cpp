/*
 * Lays out small source folders below temporary roots, runs TRadLibCatalog::Scan on them and
 * checks the entries it leaves. Folders on disk are joined with rows of catalog.json, then SBOM
 * and version files add to the entries. The failure tests look at the catalog after the exception
 * as well as at the message, which ScanError turns into text.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Exceptions.h"
#include "tests/fixtures/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "tests/fixtures/Unprivileged.h"
#endif

namespace Ledgerwick {
namespace {

using Testing::TTempDir;

// The row says VCL while the tests create the folder vcl, so a match shows that case is ignored.
const char* const OneRowCatalog = R"({"libraries": [{"folder": "VCL", "display": "VCL", "note": "n",
    "description": "catalog text", "personality": "cppb", "external": false}]})";

TEST(Scan, EveryFolderBecomesALibraryWithOrWithoutARow)
{
    TTempDir root;
    root.Write("source/catalog.json", OneRowCatalog);
    root.MakeDir("source/vcl");
    root.MakeDir("source/Other Lib");
    root.MakeDir("source/.hidden");
    root.Write("source/not-a-folder.txt", "");
    TRadLibCatalog catalog;
    catalog.Scan(root.Path());
    ASSERT_EQ(catalog.Count(), 3u);
    // The order of the entries is left open, so each one is recognised by its folder name.
    for (size_t i = 0; i < catalog.Count(); ++i) {
        const TRadLib& lib = catalog[i];
        EXPECT_EQ(lib.SourcePath(), root / ("source/" + lib.Folder()));
        EXPECT_EQ(lib.Status(), TRadLibStatus::rsNoSbom);
        EXPECT_EQ(lib.Version(), "");
        EXPECT_TRUE(lib.Dependencies().empty());
        if (lib.Folder() == "vcl") {
            EXPECT_EQ(lib.DisplayName(), "VCL");
            EXPECT_EQ(lib.Description(), "catalog text");
            EXPECT_EQ(lib.Note(), "n");
            EXPECT_EQ(lib.Personality(), TRadPersonality::rpCppBuilder);
        } else {
            EXPECT_TRUE(lib.Folder() == "Other Lib" || lib.Folder() == ".hidden") << lib.Folder();
            EXPECT_EQ(lib.DisplayName(), "Delphi " + lib.Folder());
            EXPECT_EQ(lib.Description(), "RAD Studio library source folder \"" + lib.Folder() + "\"");
            EXPECT_EQ(lib.Personality(), TRadPersonality::rpDelphi);
            EXPECT_EQ(lib.Note(), "");
        }
    }
    EXPECT_EQ(catalog.CatalogSource(), root / "source/catalog.json");
}

TEST(Scan, SbomFilesEndInCdxJsonInAnyCase)
{
    const struct {
        const char* Name;
        bool Found;
    } cases[] = {{"Foo.CDX.json", true},      {"foo.cdx.JSON", true},  {".cdx.json", true},
                 {"foo.cdx.json.bak", false}, {"foo.cdx-json", false}, {"foo.json", false}};
    for (const auto& c : cases) {
        TTempDir root;
        // An external library without an SBOM gets rsExternal, so rsHasSbom in the other cases
        // shows that a found file takes precedence over the flag.
        root.Write("source/catalog.json", R"({"libraries": [{"folder": "ext", "external": true}]})");
        root.Write(std::string("source/ext/") + c.Name, "{}");
        // A directory with a matching name is present in every case and must not be reported as
        // the SBOM.
        root.MakeDir("source/ext/folder.cdx.json");
        TRadLibCatalog catalog;
        catalog.Scan(root.Path());
        ASSERT_EQ(catalog.Count(), 1u);
        EXPECT_EQ(catalog[0].SbomFile(), c.Found ? root / (std::string("source/ext/") + c.Name) : "") << c.Name;
        EXPECT_EQ(catalog[0].Status(), c.Found ? TRadLibStatus::rsHasSbom : TRadLibStatus::rsExternal) << c.Name;
    }
}

TEST(Scan, VersionTxtGivesTheFirstNonBlankLine)
{
    TTempDir root;
    root.Write("source/catalog.json", R"({"libraries": []})");
    // The first two lines are blank; the third is trimmed to 2.5, and 3.0 below it is not used.
    // The mixed-case file name must be found too.
    root.Write("source/lib/Version.TXT", "\r\n\n   2.5 \t\r\n3.0\r\n");
    TRadLibCatalog catalog;
    catalog.Scan(root.Path());
    ASSERT_EQ(catalog.Count(), 1u);
    EXPECT_EQ(catalog[0].TxtVersion(), "2.5");
    EXPECT_EQ(catalog[0].Version(), "2.5");
    EXPECT_FALSE(catalog[0].HasVersionConflict());
}

// Puts the exception type in front of the message so that one string comparison checks both.
// Handlers are tried in order, so the general Exception has to stand last.
std::string ScanError(TRadLibCatalog& aCatalog, const std::string& aRoot)
{
    try {
        aCatalog.Scan(aRoot);
    } catch (const EDirectoryNotFound& e) {
        return "EDirectoryNotFound: " + e.Message();
    } catch (const ECatalogNotFound& e) {
        return "ECatalogNotFound: " + e.Message();
    } catch (const EArgumentError& e) {
        return "EArgumentError: " + e.Message();
    } catch (const Exception& e) {
        return "Exception: " + e.Message();
    }
    return "(no error)";
}

TEST(Scan, FailuresEmptyTheListFirst)
{
    TTempDir good;
    good.Write("source/catalog.json", OneRowCatalog);
    good.MakeDir("source/vcl");

    TTempDir noSource;
    TTempDir noCatalog;
    noCatalog.MakeDir("source/vcl");
    TTempDir badCatalog;
    // Row 0 is valid and its folder exists, yet the array at index 1 must keep it out of the list
    // too.
    badCatalog.Write("source/catalog.json", R"({"libraries": [{"folder": "vcl"}, []]})");
    badCatalog.MakeDir("source/vcl");

    const struct {
        std::string Root;
        std::string Error;
    } cases[] = {
        {noSource.Path(), "EDirectoryNotFound: Source directory not found: " + noSource / "source"},
        {noCatalog.Path(),
         "ECatalogNotFound: No catalog.json found. Expected at:\r\n  " + noCatalog / "source/catalog.json" + "\r\n  "},
        {badCatalog.Path(), "Exception: Catalog libraries[1] is not an object: " + badCatalog / "source/catalog.json"},
    };
    for (const auto& c : cases) {
        TRadLibCatalog catalog;
        // Fills the list first, since a count of 0 on a fresh catalog would prove nothing.
        catalog.Scan(good.Path());
        ASSERT_EQ(catalog.Count(), 1u);
        const std::string error = ScanError(catalog, c.Root);
        EXPECT_EQ(error.substr(0, c.Error.size()), c.Error);
        EXPECT_EQ(catalog.Count(), 0u) << c.Error;
        // The list is emptied, but the source path still names the catalog of the scan that
        // succeeded.
        EXPECT_EQ(catalog.CatalogSource(), good / "source/catalog.json");
    }
}

// Unlike the failures above, this one comes after the entry was added and given its catalog text,
// so the list keeps it.
TEST(Scan, APackagePrefixThatCannotBeAPathStopsTheScanMidway)
{
    TTempDir root;
    root.Write("source/catalog.json",
               R"({"libraries": [{"folder": "bad", "bplPrefix": "a|b", "description": "from catalog"}]})");
    root.MakeDir("source/bad");
    TRadLibCatalog catalog;
    EXPECT_EQ(ScanError(catalog, root.Path()).rfind("EArgumentError: ", 0), 0u);
    ASSERT_EQ(catalog.Count(), 1u);
    EXPECT_EQ(catalog[0].Folder(), "bad");
    EXPECT_EQ(catalog[0].Description(), "from catalog");
    EXPECT_EQ(catalog[0].Version(), "");
}

// Folder modes that refuse listing are POSIX ones.
#ifndef _WIN32
TEST(Scan, FoldersThatCannotBeListedListAsEmpty)
{
    TTempDir root;
    root.Write("source/catalog.json", R"({"libraries": []})");
    // The folder does hold an SBOM, so an empty SbomFile() shows that the listing was refused.
    root.Write("source/lib/lib.CDX.json", "{}");
    ::chmod((root / "source/lib").c_str(), 0333);
    // Root ignores permission bits, so the scan has to run without root's rights for the mode to
    // matter.
    EXPECT_TRUE(Testing::RunUnprivileged([&] {
        TRadLibCatalog catalog;
        catalog.Scan(root.Path());
        return catalog.Count() == 1 && catalog[0].SbomFile().empty();
    }));
    ::chmod((root / "source").c_str(), 0333);
    // Mode 0333 still lets catalog.json be opened by its path, so the scan finds its catalog but
    // no folders, and ends without an exception.
    EXPECT_TRUE(Testing::RunUnprivileged([&] {
        TRadLibCatalog catalog;
        catalog.Scan(root.Path());
        return catalog.Count() == 0;
    }));
}
#endif

}  // namespace
}  // namespace Ledgerwick
