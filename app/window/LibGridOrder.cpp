/*
 * Sorts rows for display, comparing versions by CompareVersions and leaving the other columns to
 * Qt's comparison by sort role.
 */
#include "app/window/LibGridOrder.h"

#include "app/LibGrid.h"
#include "app/VersionOrder.h"
#include "app/window/LibGridModel.h"

namespace Ledgerwick {

TLibGridOrder::TLibGridOrder(QAbstractItemModel* aModel, QObject* aParent) : QSortFilterProxyModel(aParent)
{
    setSourceModel(aModel);
    setSortRole(TLibGridModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool TLibGridOrder::lessThan(const QModelIndex& aLeft, const QModelIndex& aRight) const
{
    if (aLeft.column() != static_cast<int>(TGridColumn::gcVersion))
        return QSortFilterProxyModel::lessThan(aLeft, aRight);
    // Equal versions give false in both directions, as a sort needs. The shown text is compared,
    // not SortRole.
    return CompareVersions(aLeft.data(Qt::DisplayRole).toString().toStdString(),
                           aRight.data(Qt::DisplayRole).toString().toStdString()) < 0;
}

}  // namespace Ledgerwick
