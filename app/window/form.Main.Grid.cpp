#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "app/window/FlagScope.h"
#include "app/window/LibGridModel.h"
#include "app/window/form.Main.h"

namespace Ledgerwick {

namespace {

TMouseButton ButtonOf(Qt::MouseButton aButton)
{
    switch (aButton) {
    case Qt::LeftButton:
        return TMouseButton::mbLeft;
    case Qt::RightButton:
        return TMouseButton::mbRight;
    default:
        return TMouseButton::mbMiddle;
    }
}

}  // namespace

void TfrmMain::RefreshGrid(const TRadLibCatalog&)
{
    TFlagScope updating(FUpdating);
    grdLibs->setUpdatesEnabled(false);
    FGridModel->Refresh();
    grdLibs->setUpdatesEnabled(true);
    // Typing searches the library names from the first row on, as long as the user has not picked a column.
    if (FGridOrder->rowCount() > 0)
        grdLibs->selectionModel()->setCurrentIndex(FGridOrder->index(0, static_cast<int>(TGridColumn::gcLibrary)),
                                                   QItemSelectionModel::NoUpdate);
}

void TfrmMain::btnCheckAllClick()
{
    TFlagScope updating(FUpdating);
    FGridModel->SetAllSelected(true);
}

void TfrmMain::btnUncheckAllClick()
{
    TFlagScope updating(FUpdating);
    FGridModel->SetAllSelected(false);
}

bool TfrmMain::tvLibsCellClick(int aRecord, int aColumn, TMouseButton aButton)
{
    return FGridModel->CellClick(aRecord, aColumn, aButton);
}

bool TfrmMain::tvLibsCellDblClick(int aRecord, TMouseButton aButton)
{
    const TDoubleClick click = FGridModel->CellDblClick(aRecord, aButton);
    if (!click.OpenFolder.empty())
        FServices.OpenFolder(click.OpenFolder);
    return click.Handled;
}

int TfrmMain::RecordAt(const QPoint& aViewportPos, int* aColumn) const
{
    const QModelIndex record = FGridOrder->mapToSource(grdLibs->indexAt(aViewportPos));
    if (aColumn != nullptr)
        *aColumn = record.column();
    return record.isValid() ? record.row() : -1;
}

bool TfrmMain::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched != grdLibs->viewport())
        return QWidget::eventFilter(aWatched, aEvent);
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        FPressedIndex = grdLibs->indexAt(mouse->position().toPoint());
        FPressedButton = mouse->button();
        break;
    }
    case QEvent::MouseButtonRelease: {
        // A click is a press and a release on the same cell; the view still selects the row as usual.
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        const QModelIndex index = grdLibs->indexAt(mouse->position().toPoint());
        if (index.isValid() && index == FPressedIndex && mouse->button() == FPressedButton) {
            int column = -1;
            const int record = RecordAt(mouse->position().toPoint(), &column);
            tvLibsCellClick(record, column, ButtonOf(mouse->button()));
        }
        FPressedIndex = QPersistentModelIndex();
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        const int record = RecordAt(mouse->position().toPoint(), nullptr);
        if (record >= 0 && tvLibsCellDblClick(record, ButtonOf(mouse->button())))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

}  // namespace Ledgerwick
