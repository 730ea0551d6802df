#include "app/window/form.Main.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

#include "app/LogColoring.h"
#include "app/window/AboutBox.h"
#include "app/window/LogModel.h"

namespace Ledgerwick {

void TfrmMain::BuildHelp()
{
    auto* about = new QAction(this);
    about->setObjectName("actAbout");
    about->setShortcut(Qt::Key_F1);
    about->setShortcutContext(Qt::WindowShortcut);
    connect(about, &QAction::triggered, this, &TfrmMain::ShowAbout);
    addAction(about);
}

void TfrmMain::ShowAbout()
{
    TAboutBox box(FServices.OwnSbomFile, this);
    box.exec();
}

void TfrmMain::GiveLogACurrentRow()
{
    // A table view gets its current cell only from an arrow key or a click; until then its focus frame has
    // nothing to frame. The row at the top of what is shown keeps the log where it is scrolled to.
    if (tvLog->currentIndex().isValid() || FLogModel->rowCount() == 0)
        return;
    const QModelIndex top = tvLog->indexAt(QPoint(0, 0));
    const int row = top.isValid() ? top.row() : FLogModel->rowCount() - 1;
    tvLog->selectionModel()->setCurrentIndex(FLogModel->index(row, static_cast<int>(TLogColumn::lcMessage)),
                                             QItemSelectionModel::NoUpdate);
    // The frame runs along the whole row, beyond the one cell the view repaints for a new current index.
    tvLog->viewport()->update();
}

}  // namespace Ledgerwick
