/*
 * Checks how an installation's units are traced to their libraries and how package file names are
 * matched to catalog rows. The fixture builds a sample installation in a temporary folder, each
 * test plants its extra source files or links there, and Build then scans the catalog and creates
 * the index from it. Planting has to come before Build, since the index is made from what is on
 * disk, and IndexOf gives useful positions only after Build has filled the catalog. The package
 * name test needs no disk and fills a catalog by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/PackageNames.h"
#include "application/UnitIndex.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TTempDir;

class UnitIndex : public ::testing::Test {
protected:
    void SetUp() override { FRoot = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir.Path()); }

    // The text names no unit, so the unit names the tests look up can only come from the file
    // names.
    std::string Source(const std::string& aRelative) const
    {
        return FDir.Write("Studio/37.0/source/" + aRelative, "unit;\r\n");
    }
    // Gives the catalog position that a unit's Library and Other are compared with. An unknown
    // folder throws, so a misspelt name fails the test instead of passing as some valid position.
    std::size_t IndexOf(const std::string& aFolder) const
    {
        for (std::size_t i = 0; i < FCatalog.Count(); ++i)
            if (FCatalog[i].Folder() == aFolder)
                return i;
        throw std::out_of_range(aFolder);
    }
    // The catalog and the index of an installation whose boundary is active only when links are not followed.
    TUnitIndex Build(TUnitIndexBounds aBounds = {}, bool aFollowLinks = true)
    {
        // The scan reads the installation and the index reads both, so these three steps must keep
        // their order. A second Build replaces the installation and scans into the same catalog.
        FInstallation = std::make_unique<TInstallation>(FRoot, !aFollowLinks);
        FCatalog.Scan(*FInstallation);
        return TUnitIndex(FCatalog, *FInstallation, aBounds);
    }

    // Declared first and therefore destroyed last, so the folder object outlives the installation
    // and the catalog that were built from its path.
    TTempDir FDir;
    std::string FRoot;
    std::unique_ptr<TInstallation> FInstallation;
    TRadLibCatalog FCatalog;
};

TEST_F(UnitIndex, UnitsComeFromThePackagesFirstThenFromSourceFilesInAnyLetterCase)
{
    // This source file competes with the vcl package for Vcl.Forms, while the next two compete
    // with each other under names that differ only in case.
    Source("xml/sub/Vcl.Forms.pas");
    Source("rtl/a/Shared.Unit.pas");
    Source("vcl/b/SHARED.UNIT.PAS");
    const TUnitIndex index = Build();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(index.Warnings().empty()) << index.Warnings().front().Message;

    struct TCase {
        const char* Unit;
        const char* Library;
        bool InPackage;
    };
    for (const TCase& c : std::vector<TCase>{{"System.Classes", "rtl", true},
                                             {"vcl.forms", "vcl", true},
                                             {"IdGlobal", "Indy10", true},
                                             {"Data.Bind.Helpers", "data", false}}) {
        SCOPED_TRACE(c.Unit);
        const TUnitHome* home = index.Find(c.Unit);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->Library, IndexOf(c.Library));
        EXPECT_EQ(home->InPackage, c.InPackage);
    }
    EXPECT_EQ(index.Find("Vcl.Forms")->Other, IndexOf("xml")) << "a package beats a source file";
    // Of two source files, the one in the library the scan lists first counts.
    const TUnitHome* shared = index.Find("Shared.Unit");
    ASSERT_NE(shared, nullptr);
    // The scan's order of rtl and vcl is left open here: the smaller position has to be the home
    // and the larger one the other candidate.
    EXPECT_EQ(shared->Library, std::min(IndexOf("rtl"), IndexOf("vcl")));
    EXPECT_EQ(shared->Other, std::max(IndexOf("rtl"), IndexOf("vcl")));
    EXPECT_EQ(index.Find("StaticDemo.Main"), nullptr);
    EXPECT_EQ(index.Packages()[IndexOf("vcl")].Imports.size(), 3u);
    EXPECT_EQ(index.Packages()[IndexOf("cpprtl")].File, "") << "no package of its own";
}

TEST_F(UnitIndex, TheSearchStopsAtItsBoundsWithAWarning)
{
    std::string deep = "cpprtl";
    // Puts one unit on each level, so Depth16 lies 16 folders below cpprtl and Depth17 one beyond
    // the default bound.
    for (int i = 1; i <= 17; ++i) {
        deep += "/d" + std::to_string(i);
        Source(deep + "/Depth" + std::to_string(i) + ".pas");
    }
    {
        const TUnitIndex index = Build();
        EXPECT_NE(index.Find("Depth16"), nullptr);
        EXPECT_EQ(index.Find("Depth17"), nullptr);
        ASSERT_EQ(index.Warnings().size(), 1u);
        EXPECT_TRUE(index.Warnings()[0].Message.starts_with("Search for unit sources goes no deeper than 16 folders: "))
            << index.Warnings()[0].Message;
    }
    // Keeps the depth of 16 but allows 3 entries, so the search ends on the entry count before it
    // gets deep enough for the other warning, and one warning remains.
    const TUnitIndex index = Build({16, 3});
    ASSERT_EQ(index.Warnings().size(), 1u);
    EXPECT_TRUE(index.Warnings()[0].Message.starts_with("Search for unit sources stopped after 3 entries"))
        << index.Warnings()[0].Message;
}

#ifndef _WIN32
TEST_F(UnitIndex, WithAdministratorRightsNoLinkIsFollowed)
{
    const std::string elsewhere = FDir.MakeDir("elsewhere");
    FDir.Write("elsewhere/Linked.Unit.pas", "unit;\r\n");
    // One link leads to a folder and the other straight to a file, because the search can meet
    // either kind. Both targets lie outside the installation.
    Testing::PlantLink(elsewhere, FDir / "Studio/37.0/source/data/linked");
    Testing::PlantLink(FDir / "elsewhere/Linked.Unit.pas", FDir / "Studio/37.0/source/data/File.Link.pas");
    for (const bool follow : {true, false}) {
        SCOPED_TRACE(follow ? "following links" : "with administrator rights");
        const TUnitIndex index = Build({}, follow);
        EXPECT_EQ(index.Find("Linked.Unit") != nullptr, follow);
        EXPECT_EQ(index.Find("File.Link") != nullptr, follow);
    }
}
#endif

TEST(PackageNames, ImportsNeedTheSuffixWhereRequiredNamesMayGoWithout)
{
    TRadLibCatalog catalog;
    TRadLibRecord vcl;
    vcl.Folder = "vcl";
    vcl.BplPrefix = "vcl";
    catalog.Add(vcl);
    TRadLibRecord indy;
    indy.Folder = "Indy10";
    indy.BplPrefix = "IndyCore";
    catalog.Add(indy);
    // With the suffix 370, vcl370.bpl is an import of row 0, while plain vcl counts only as a
    // required name. vcl290.bpl matches neither way and keeps 290 in its stem, since only the
    // given suffix is cut off. rtl370.bpl still gets the stem rtl although no row has that prefix.
    const TPackageNames names(catalog, "370");
    struct TCase {
        const char* Name;
        std::optional<std::size_t> Import;
        std::optional<std::size_t> Required;
        /// The one name the JSON report lists the package by.
        const char* Stem;
    };
    for (const TCase& c : std::vector<TCase>{{"vcl370.bpl", 0, 0, "vcl"},
                                             {"VCL370.BPL", 0, 0, "vcl"},
                                             {"vcl370", std::nullopt, 0, "vcl"},
                                             {"vcl", std::nullopt, 0, "vcl"},
                                             {"vcl.bpl", std::nullopt, 0, "vcl"},
                                             {"vcl290.bpl", std::nullopt, std::nullopt, "vcl290"},
                                             {"indycore370.bpl", 1, 1, "indycore"},
                                             {"IndyCore", std::nullopt, 1, "indycore"},
                                             {"rtl370.bpl", std::nullopt, std::nullopt, "rtl"}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(names.OfImport(c.Name), c.Import);
        EXPECT_EQ(names.OfRequired(c.Name), c.Required);
        EXPECT_EQ(names.Stem(c.Name), c.Stem);
    }
}

}  // namespace
}  // namespace Ledgerwick
