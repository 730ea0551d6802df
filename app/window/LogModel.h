#pragma once

#include <QAbstractTableModel>

#include "app/Colors.h"
#include "app/LogList.h"

namespace Ledgerwick {

/// The log pane's entries as a Qt table: time, level, item, message and the hidden level value, in the order
/// they were added.
class TLogModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    const TLogList& Entries() const { return FEntries; }
    /// Appends one entry as the last row.
    void Add(TLogEntry aEntry);
    void Clear();
    /// The font change for one cell drawn in the given colours.
    TFontChange CellFont(int aRow, int aColumn, TRgb aText, TRgb aBackground) const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

private:
    TLogList FEntries;
};

}  // namespace Ledgerwick
