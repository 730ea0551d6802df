#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/SbomChecks.h"
#include "catalog/Ledgerwick.Catalog.h"

namespace Ledgerwick {

/// The columns of the library grid, in their order; Tag is hidden.
enum class TGridColumn { gcSelected, gcLibrary, gcFolder, gcPersonality, gcVersion, gcStatus, gcNote, gcTag };

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

/// "SBOM missing", "SBOM present" or "external vendor"; "" for any other value.
std::string StatusText(TRadLibStatus aStatus);

/// The status text of a library whose SBOM differs from the one that would be written now.
inline constexpr char OutdatedStatusText[] = "SBOM outdated";

/// The text of a library's Status cell: "SBOM outdated" when its check found the SBOM outdated, else its status's
/// text.
std::string StatusText(const TRadLib& aLib, const TSbomCheck& aCheck);

/// One row of the grid as it is shown. Selected has no value for an external library.
struct TGridRow {
    std::optional<bool> Selected;
    std::string Library;
    std::string Folder;
    std::string Personality;
    std::string Version;
    std::string Status;
    /// "SBOM outdated" shows the first reason as its hint; "" for every other row.
    std::string StatusHint;
    std::string Note;
    int Tag = 0;
};

/// The text a cell of the row shows; "" for the tick column, which shows a box instead.
std::string CellText(const TGridRow& aRow, TGridColumn aColumn);

/// What a double click asks of the view: whether it was handled, and the folder to open (empty for none).
struct TDoubleClick {
    bool Handled = false;
    std::string OpenFolder;
};

/// The rows of the library grid over one catalog and the checks of its SBOMs. Row i (its record index) always
/// shows catalog item i, in whatever order a view displays the rows; a view keeps its own display order and maps
/// back to the record.
class TLibGrid {
public:
    TLibGrid(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks) : FCatalog(aCatalog), FChecks(aChecks) {}

    /// Rebuilds every row from the catalog; every non-external row starts ticked.
    void Refresh();
    /// Ticks or unticks every non-external row; external rows keep no value.
    void SetAllSelected(bool aValue);
    /// Ticks or unticks one row under the same rule.
    void SetSelected(std::size_t aRecord, bool aValue);

    std::size_t RowCount() const { return FRows.size(); }
    const TGridRow& Row(std::size_t aRecord) const { return FRows.at(aRecord); }
    /// The tick of a row; no value for an external library or a row that does not exist.
    std::optional<bool> Tick(std::size_t aRecord) const;

    /// The library a row shows, or nullptr when the row does not exist or its tag leaves the catalog.
    const TRadLib* LibOfRecord(std::size_t aRecord) const;
    /// Whether the SBOM of the row's library is outdated; false for a row without library.
    bool SbomOutdated(std::size_t aRecord) const;
    /// False when the tick cell of a row shows nothing at all (external libraries) instead of a check box.
    bool ShowsTickBox(std::size_t aRecord) const;

    /// A click on a cell: a left click on a non-external row's tick turns anything but true into true and true
    /// into false. Answers true when the click was handled; every other click is left to the view.
    bool CellClick(std::size_t aRecord, TGridColumn aColumn, TMouseButton aButton);
    /// A left double click is handled: in the tick column it does nothing more than its first click, which
    /// ticked or unticked the row; in any other column it asks to open the source folder of the row's library
    /// (external ones included).
    TDoubleClick CellDblClick(std::size_t aRecord, TGridColumn aColumn, TMouseButton aButton) const;

private:
    const TRadLibCatalog& FCatalog;
    const TSbomChecks& FChecks;
    std::vector<TGridRow> FRows;
};

}  // namespace Ledgerwick
