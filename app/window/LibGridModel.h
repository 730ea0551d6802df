#pragma once

#include <QAbstractTableModel>

#include "app/Colors.h"
#include "app/LibGrid.h"

namespace Ledgerwick {

/// The library grid's rows as a Qt table. Model row i is record i of the grid, which shows catalog item i; a
/// sorting proxy in front of it changes only the order in which a view displays the rows.
class TLibGridModel : public QAbstractTableModel {
public:
    /// Sorts by the tick (true before false before no value) in the tick column and by the text elsewhere; the
    /// grid's order (TLibGridOrder) compares the Version column as versions.
    static constexpr int SortRole = Qt::UserRole;

    TLibGridModel(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks, QObject* aParent = nullptr);

    const TLibGrid& Grid() const { return FGrid; }

    void Refresh();
    /// Empties the rows, so that nothing refers to the catalog any more.
    void Clear();
    void SetAllSelected(bool aValue);
    bool CellClick(int aRecord, int aColumn, TMouseButton aButton);
    TDoubleClick CellDblClick(int aRecord, int aColumn, TMouseButton aButton) const;
    /// The font change for one cell drawn in the given colours.
    TFontChange CellFont(int aRecord, int aColumn, TRgb aText, TRgb aBackground) const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

private:
    TLibGrid FGrid;
    bool FCleared = false;
};

}  // namespace Ledgerwick
