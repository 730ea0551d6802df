/*
 * Checks the library grid on its own, without a window: what its rows show, which ticks can change
 * and what clicks do. The fixture fills a catalog with one library without an SBOM, one with an
 * SBOM and one external, and the grid reads this catalog and the list of SBOM checks by index when
 * it is refreshed. Tests change the catalog, the checks or the ticks and then look at the rows,
 * where a record number is also the index in the catalog.
 */
#include <gtest/gtest.h>

#include "app/LibGrid.h"
#include "catalog/Ledgerwick.Catalog.h"

namespace Ledgerwick {
namespace {

class LibGrid : public ::testing::Test {
protected:
    // The grid is built over an empty catalog, so it has no rows until the Refresh at the end.
    LibGrid()
    {
        Add("rtl", false, TRadLibStatus::rsNoSbom);
        Add("vcl", false, TRadLibStatus::rsHasSbom);
        Add("vendor", true, TRadLibStatus::rsExternal);
        FGrid.Refresh();
    }

    void Add(const std::string& aFolder, bool aExternal, TRadLibStatus aStatus)
    {
        TRadLibRecord record;
        record.Folder = aFolder;
        record.DisplayName = aFolder + " name";
        record.SourcePath = "/studio/source/" + aFolder;
        record.Version = "1.0";
        record.Note = aFolder + " note";
        record.IsExternal = aExternal;
        record.Status = aStatus;
        record.Personality = TRadPersonality::rpBoth;
        FCatalog.Add(std::move(record));
    }

    // The grid works on these two objects, so they have to be declared before it.
    TRadLibCatalog FCatalog;
    TSbomChecks FChecks;
    TLibGrid FGrid{FCatalog, FChecks};
};

TEST_F(LibGrid, AnOutdatedSbomShowsItsStatusWithTheFirstReasonAsHint)
{
    // The checks go by catalog index, so the middle one belongs to vcl. Of its two differences the
    // first becomes the hint.
    FChecks = {{}, {true, {"version: 0.9 -> 1.0", "dependency added: pkg:radstudio/rtl@1.0"}, {}}, {}};
    FGrid.Refresh();
    EXPECT_EQ(FGrid.Row(1).Status, "SBOM outdated");
    EXPECT_EQ(FGrid.Row(1).StatusHint, "version: 0.9 -> 1.0");
    EXPECT_TRUE(FGrid.SbomOutdated(1));
    EXPECT_EQ(FGrid.Row(0).Status, "SBOM missing");
    EXPECT_EQ(FGrid.Row(0).StatusHint, "");
    EXPECT_FALSE(FGrid.SbomOutdated(0));
    // A record past the last row is simply not outdated.
    EXPECT_FALSE(FGrid.SbomOutdated(7));

    // Only the differences are removed and the rest of the check stays, so it is they that make an
    // SBOM outdated.
    FChecks[1].Differences.clear();
    FGrid.Refresh();
    EXPECT_EQ(FGrid.Row(1).Status, "SBOM present") << "a current SBOM keeps its status";
}

TEST(StatusText, NamesEachStatus)
{
    EXPECT_EQ(StatusText(TRadLibStatus::rsNoSbom), "SBOM missing");
    EXPECT_EQ(StatusText(TRadLibStatus::rsHasSbom), "SBOM present");
    EXPECT_EQ(StatusText(TRadLibStatus::rsExternal), "external vendor");
    // A value outside the enumeration gives an empty text.
    EXPECT_EQ(StatusText(static_cast<TRadLibStatus>(17)), "");
}

TEST_F(LibGrid, RefreshShowsCatalogItemIOnRowIWithEveryOwnLibraryTicked)
{
    ASSERT_EQ(FGrid.RowCount(), 3u);
    const TGridRow& row = FGrid.Row(1);
    EXPECT_EQ(row.Library, "vcl name");
    EXPECT_EQ(row.Folder, "vcl");
    EXPECT_EQ(row.Personality, "both");
    EXPECT_EQ(row.Version, "1.0");
    EXPECT_EQ(row.Status, "SBOM present");
    EXPECT_EQ(row.Note, "vcl note");
    EXPECT_EQ(row.Tag, 1);
    EXPECT_EQ(FGrid.Tick(0), true);
    EXPECT_EQ(FGrid.Tick(1), true) << "an existing SBOM does not untick";
    // No value means that there is no tick at all, unlike false, which is an empty tick box.
    // External rows and records past the end, such as 3 below, both give it.
    EXPECT_EQ(FGrid.Tick(2), std::nullopt);
    EXPECT_EQ(FGrid.Row(2).Status, "external vendor");
    EXPECT_EQ(FGrid.Tick(3), std::nullopt);
}

TEST_F(LibGrid, BulkTicksNeverReachExternalRows)
{
    FGrid.SetAllSelected(false);
    EXPECT_EQ(FGrid.Tick(0), false);
    EXPECT_EQ(FGrid.Tick(1), false);
    EXPECT_EQ(FGrid.Tick(2), std::nullopt);
    FGrid.SetAllSelected(true);
    EXPECT_EQ(FGrid.Tick(0), true);
    EXPECT_EQ(FGrid.Tick(2), std::nullopt);
    // Starts from no ticks, so the calls below show their own effect. Ticking record 1 twice
    // leaves it ticked, while the external record 2 and the absent record 5 are ignored.
    FGrid.SetAllSelected(false);
    FGrid.SetSelected(1, true);
    FGrid.SetSelected(1, true);
    FGrid.SetSelected(2, true);
    FGrid.SetSelected(5, true);
    EXPECT_EQ(FGrid.Tick(0), false);
    EXPECT_EQ(FGrid.Tick(1), true) << "setting is not toggling";
    EXPECT_EQ(FGrid.Tick(2), std::nullopt);
    FGrid.Refresh();
    EXPECT_EQ(FGrid.Tick(0), true) << "a refill ticks again";
}

TEST_F(LibGrid, ClicksToggleOnlyOwnTicksWithTheLeftButton)
{
    struct Case {
        std::size_t Record;
        TGridColumn Column;
        TMouseButton Button;
        bool Handled;
        std::optional<bool> After;
    };
    // The cases share one grid and build on each other: the first click unticks record 0, the
    // second ticks it again, and the next two must leave it so. Reordering them changes the
    // expected ticks.
    const Case cases[] = {
        {0, TGridColumn::gcSelected, TMouseButton::mbLeft, true, false},
        {0, TGridColumn::gcSelected, TMouseButton::mbLeft, true, true},
        {0, TGridColumn::gcSelected, TMouseButton::mbRight, false, true},
        {0, TGridColumn::gcLibrary, TMouseButton::mbLeft, false, true},
        {2, TGridColumn::gcSelected, TMouseButton::mbLeft, false, std::nullopt},
        {9, TGridColumn::gcSelected, TMouseButton::mbLeft, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FGrid.CellClick(c.Record, c.Column, c.Button), c.Handled) << "case " << (&c - cases);
        EXPECT_EQ(FGrid.Tick(c.Record), c.After) << "case " << (&c - cases);
    }
}

TEST_F(LibGrid, RecordsMapToTheirLibraries)
{
    // Compares addresses: the grid hands out the catalog's own records, not copies.
    EXPECT_EQ(FGrid.LibOfRecord(0), &FCatalog[0]);
    EXPECT_EQ(FGrid.LibOfRecord(2), &FCatalog[2]);
    EXPECT_EQ(FGrid.LibOfRecord(3), nullptr);
    EXPECT_TRUE(FGrid.ShowsTickBox(0));
    EXPECT_FALSE(FGrid.ShowsTickBox(2));
}

TEST_F(LibGrid, RowsLeftOverFromAnEmptiedCatalogShowNoLibrary)
{
    // There is no Refresh after this, so the grid still holds three rows while the catalog has no
    // record for them.
    FCatalog.Clear();
    EXPECT_EQ(FGrid.LibOfRecord(0), nullptr);
    EXPECT_FALSE(FGrid.CellClick(0, TGridColumn::gcSelected, TMouseButton::mbLeft));
    FGrid.SetAllSelected(false);
    // Rows without a library are passed over by the bulk change, so the old tick stays.
    EXPECT_EQ(FGrid.Tick(0), true);
}

TEST_F(LibGrid, DoubleClickOpensTheSourceFolderOfAnyLibrary)
{
    const TDoubleClick own = FGrid.CellDblClick(0, TGridColumn::gcLibrary, TMouseButton::mbLeft);
    EXPECT_TRUE(own.Handled);
    EXPECT_EQ(own.OpenFolder, "/studio/source/rtl");
    // An external library has no tick, but its folder opens like that of the others.
    EXPECT_EQ(FGrid.CellDblClick(2, TGridColumn::gcNote, TMouseButton::mbLeft).OpenFolder, "/studio/source/vendor");
    const TDoubleClick none = FGrid.CellDblClick(7, TGridColumn::gcLibrary, TMouseButton::mbLeft);
    // A double click beyond the rows is still handled, with an empty folder as the sign that
    // nothing opens. Only the right button leaves it unhandled.
    EXPECT_TRUE(none.Handled);
    EXPECT_EQ(none.OpenFolder, "");
    EXPECT_FALSE(FGrid.CellDblClick(0, TGridColumn::gcLibrary, TMouseButton::mbRight).Handled);
}

TEST_F(LibGrid, DoubleClickOnATickOpensNothingAndLeavesTheTickToItsFirstClick)
{
    // Record 0 has a tick box and record 2 has none; the tick column opens no folder for either.
    for (const std::size_t record : {std::size_t{0}, std::size_t{2}}) {
        const TDoubleClick tick = FGrid.CellDblClick(record, TGridColumn::gcSelected, TMouseButton::mbLeft);
        EXPECT_TRUE(tick.Handled);
        EXPECT_EQ(tick.OpenFolder, "");
    }
    // The double click itself toggles nothing; otherwise the tick set by Refresh would be gone.
    EXPECT_EQ(FGrid.Tick(0), true);
}

}  // namespace
}  // namespace Ledgerwick
