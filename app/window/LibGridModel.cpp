/*
 * Presents the records of FGrid to Qt and passes clicks and font questions on to it. Refresh and
 * Clear wrap their change in a model reset, while tick changes announce only the tick column.
 * FCleared makes rowCount report zero, and the methods that take a record or an index check
 * against rowCount before they touch a grid row.
 */
#include "app/window/LibGridModel.h"

#include "app/GridColoring.h"
#include "app/window/QtText.h"

namespace Ledgerwick {

namespace {

// Taken from the last column, so a column added after gcTag must take its place here. The captions
// below follow the enumeration's order, as headerData picks them by section number.
constexpr int kColumnCount = static_cast<int>(TGridColumn::gcTag) + 1;

const char* const kCaptions[kColumnCount] = {" ",       "Library", "Folder", "Personality",
                                             "Version", "Status",  "Note",   "Tag"};

}  // namespace

TLibGridModel::TLibGridModel(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks, QObject* aParent)
    : QAbstractTableModel(aParent), FGrid(aCatalog, aChecks)
{
}

void TLibGridModel::Refresh()
{
    // The flag changes between the two reset calls because rowCount depends on it; views must not
    // see the count change outside a reset.
    beginResetModel();
    FCleared = false;
    FGrid.Refresh();
    endResetModel();
}

void TLibGridModel::Clear()
{
    // FGrid keeps its rows; they are only hidden behind a row count of zero until the next
    // Refresh.
    beginResetModel();
    FCleared = true;
    endResetModel();
}

void TLibGridModel::SetAllSelected(bool aValue)
{
    FGrid.SetAllSelected(aValue);
    // An empty table has no last row to name, as rowCount() - 1 would be -1. SortRole is announced
    // too, so that a proxy sorted by ticks can reorder.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole, SortRole});
}

bool TLibGridModel::CellClick(int aRecord, int aColumn, TMouseButton aButton)
{
    // The range check comes first, since a negative record would turn into a huge index in the
    // cast.
    if (aRecord < 0 || aRecord >= rowCount() ||
        !FGrid.CellClick(static_cast<std::size_t>(aRecord), static_cast<TGridColumn>(aColumn), aButton))
        return false;
    emit dataChanged(index(aRecord, 0), index(aRecord, 0), {Qt::CheckStateRole, SortRole});
    return true;
}

TDoubleClick TLibGridModel::CellDblClick(int aRecord, int aColumn, TMouseButton aButton) const
{
    if (aRecord < 0 || aRecord >= rowCount())
        return {aButton == TMouseButton::mbLeft, {}};
    return FGrid.CellDblClick(static_cast<std::size_t>(aRecord), static_cast<TGridColumn>(aColumn), aButton);
}

TFontChange TLibGridModel::CellFont(int aRecord, int aColumn, TRgb aText, TRgb aBackground) const
{
    if (aRecord < 0 || aRecord >= rowCount())
        return {};
    const auto record = static_cast<std::size_t>(aRecord);
    return GridCellFont(FGrid.LibOfRecord(record), static_cast<TGridColumn>(aColumn), aText, aBackground,
                        FGrid.SbomOutdated(record));
}

int TLibGridModel::rowCount(const QModelIndex& aParent) const
{
    // Rows of a table have no children, so a valid parent gets zero.
    return aParent.isValid() || FCleared ? 0 : static_cast<int>(FGrid.RowCount());
}

int TLibGridModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : kColumnCount;
}

QVariant TLibGridModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    const auto record = static_cast<std::size_t>(aIndex.row());
    const TGridRow& row = FGrid.Row(record);
    const auto column = static_cast<TGridColumn>(aIndex.column());
    if (column == TGridColumn::gcSelected) {
        // External rows show nothing at all; every other row a box, unticked unless its tick is true.
        if (aRole == Qt::CheckStateRole && FGrid.ShowsTickBox(record))
            return row.Selected == true ? Qt::Checked : Qt::Unchecked;
        // Ticked rows sort as 0, unticked ones as 1 and rows without a value as 2.
        if (aRole == SortRole)
            return row.Selected ? (*row.Selected ? 0 : 1) : 2;
        return {};
    }
    // The tag sorts by its stored value instead of its cell text; the other columns use the same
    // text for both roles.
    if (aRole == Qt::DisplayRole || aRole == SortRole)
        return column == TGridColumn::gcTag && aRole == SortRole ? QVariant(row.Tag)
                                                                 : QVariant(ToQ(CellText(row, column)));
    // TCellFontDelegate::HintFor prefers this text to the cell's own.
    if (aRole == Qt::ToolTipRole && column == TGridColumn::gcStatus && !row.StatusHint.empty())
        return ToQ(row.StatusHint);
    return {};
}

QVariant TLibGridModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    // Row headers and sections out of range get Qt's default, which also keeps kCaptions from
    // being read past its end.
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= kColumnCount)
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    if (aRole == Qt::DisplayRole)
        return QString::fromLatin1(kCaptions[aSection]);
    if (aRole == Qt::TextAlignmentRole && aSection == static_cast<int>(TGridColumn::gcSelected))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags TLibGridModel::flags(const QModelIndex& aIndex) const
{
    // Ticks change only through the click handler, so no cell is editable or user-checkable.
    return aIndex.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace Ledgerwick
