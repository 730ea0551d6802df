#pragma once

#include <QSortFilterProxyModel>

namespace Ledgerwick {

/// The order in which the grid displays its rows once the user sorts by a column: versions as versions
/// (CompareVersions), other columns by TLibGridModel::SortRole of aModel, texts without regard to case.
class TLibGridOrder : public QSortFilterProxyModel {
public:
    TLibGridOrder(QAbstractItemModel* aModel, QObject* aParent);

protected:
    bool lessThan(const QModelIndex& aLeft, const QModelIndex& aRight) const override;
};

}  // namespace Ledgerwick
