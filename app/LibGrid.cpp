/*
 * Turns the catalog and its SBOM checks into rows of text and answers clicks by record index. Both
 * sources are held by reference and must outlive the grid. Refresh copies their texts into the
 * rows, so it has to run again after either changes; it also resets the ticks, which exist only in
 * the rows. Library lookups go through a row's tag to the live catalog.
 */
#include "app/LibGrid.h"

namespace Ledgerwick {

std::string StatusText(TRadLibStatus aStatus)
{
    switch (aStatus) {
    case TRadLibStatus::rsNoSbom:
        return "SBOM missing";
    case TRadLibStatus::rsHasSbom:
        return "SBOM present";
    case TRadLibStatus::rsExternal:
        return "external vendor";
    default:
        return {};
    }
}

std::string StatusText(const TRadLib& aLib, const TSbomCheck& aCheck)
{
    return aCheck.Outdated() ? OutdatedStatusText : StatusText(aLib.Status());
}

std::string CellText(const TGridRow& aRow, TGridColumn aColumn)
{
    switch (aColumn) {
    case TGridColumn::gcLibrary:
        return aRow.Library;
    case TGridColumn::gcFolder:
        return aRow.Folder;
    case TGridColumn::gcPersonality:
        return aRow.Personality;
    case TGridColumn::gcVersion:
        return aRow.Version;
    case TGridColumn::gcStatus:
        return aRow.Status;
    case TGridColumn::gcNote:
        return aRow.Note;
    case TGridColumn::gcTag:
        return std::to_string(aRow.Tag);
    // The tick column ends up here too; its state is read through Tick.
    default:
        return {};
    }
}

void TLibGrid::Refresh()
{
    FRows.clear();
    FRows.reserve(FCatalog.Count());
    for (std::size_t i = 0; i < FCatalog.Count(); ++i) {
        const TRadLib& lib = FCatalog[i];
        TGridRow row;
        if (!lib.IsExternal())
            row.Selected = true;
        row.Library = lib.DisplayName();
        row.Folder = lib.Folder();
        row.Personality = lib.PersonalityText();
        row.Version = lib.Version();
        // The check is looked up by catalog index, so the checks must stand in catalog order.
        const TSbomCheck& check = SbomCheckOf(FChecks, i);
        row.Status = StatusText(lib, check);
        // Calling front() on an empty list is undefined, so the first difference is read only for
        // an outdated SBOM.
        if (check.Outdated())
            row.StatusHint = check.Differences.front();
        row.Note = lib.Note();
        row.Tag = static_cast<int>(i);
        FRows.push_back(std::move(row));
    }
}

void TLibGrid::SetAllSelected(bool aValue)
{
    // The second bound matters when the catalog has shrunk since the last Refresh: with 5 rows and
    // 3 items, only rows 0 to 2 are touched.
    for (std::size_t i = 0; i < FRows.size() && i < FCatalog.Count(); ++i) {
        if (!FCatalog[i].IsExternal())
            FRows[i].Selected = aValue;
    }
}

void TLibGrid::SetSelected(std::size_t aRecord, bool aValue)
{
    const TRadLib* lib = LibOfRecord(aRecord);
    // A library that was found also proves that aRecord lies inside FRows, so the row is indexed
    // without another check.
    if (lib != nullptr && !lib->IsExternal())
        FRows[aRecord].Selected = aValue;
}

std::optional<bool> TLibGrid::Tick(std::size_t aRecord) const
{
    if (aRecord >= FRows.size())
        return std::nullopt;
    return FRows[aRecord].Selected;
}

const TRadLib* TLibGrid::LibOfRecord(std::size_t aRecord) const
{
    if (aRecord >= FRows.size())
        return nullptr;
    const int tag = FRows[aRecord].Tag;
    // Tested against the catalog as it is now: a row with tag 4 has no library once only 3 items
    // are left. The pointer returned below belongs to the catalog.
    if (tag < 0 || static_cast<std::size_t>(tag) >= FCatalog.Count())
        return nullptr;
    return &FCatalog[static_cast<std::size_t>(tag)];
}

bool TLibGrid::SbomOutdated(std::size_t aRecord) const
{
    if (LibOfRecord(aRecord) == nullptr)
        return false;
    return SbomCheckOf(FChecks, static_cast<std::size_t>(FRows[aRecord].Tag)).Outdated();
}

bool TLibGrid::ShowsTickBox(std::size_t aRecord) const
{
    const TRadLib* lib = LibOfRecord(aRecord);
    return lib == nullptr || !lib->IsExternal();
}

bool TLibGrid::CellClick(std::size_t aRecord, TGridColumn aColumn, TMouseButton aButton)
{
    if (aButton != TMouseButton::mbLeft || aColumn != TGridColumn::gcSelected)
        return false;
    const TRadLib* lib = LibOfRecord(aRecord);
    if (lib == nullptr || lib->IsExternal())
        return false;
    std::optional<bool>& tick = FRows[aRecord].Selected;
    // An empty optional compares unequal to true, so empty and false both become true, and only
    // true becomes false.
    tick = tick != true;
    return true;
}

TDoubleClick TLibGrid::CellDblClick(std::size_t aRecord, TGridColumn aColumn, TMouseButton aButton) const
{
    if (aButton != TMouseButton::mbLeft)
        return {};
    // Ticking rows quickly one after another must not open a file browser for each.
    if (aColumn == TGridColumn::gcSelected)
        return {true, {}};
    const TRadLib* lib = LibOfRecord(aRecord);
    // Still handled when the row has no library; the empty folder then tells the view to open
    // nothing.
    return {true, lib != nullptr ? lib->SourcePath() : std::string()};
}

}  // namespace Ledgerwick
