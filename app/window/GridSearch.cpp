/*
 * Collects typed letters into a prefix and moves the table's current row to a match. KeyPress
 * changes the text and calls Search, which restarts the pause timer and reports through ShowText;
 * Escape, deleting the last letter and the timer's end all lead to Clear. A key that KeyPress
 * answers with false is left to the caller.
 */
#include "app/window/GridSearch.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace Ledgerwick {

namespace {

// Long enough to read the text and to type on, short enough that a search later starts afresh.
constexpr int kPauseMilliseconds = 2000;

}  // namespace

TGridSearch::TGridSearch(QTableView* aView, int aColumn)
    : QObject(aView), FView(aView), FColumn(aColumn), FLabel(new QLabel(aView))
{
    FLabel->setObjectName("lblGridSearch");
    FLabel->setAutoFillBackground(true);
    FLabel->setBackgroundRole(QPalette::ToolTipBase);
    FLabel->setForegroundRole(QPalette::ToolTipText);
    FLabel->setFrameShape(QFrame::Box);
    FLabel->setMargin(3);
    FLabel->hide();
    FPause.setSingleShot(true);
    FPause.setInterval(kPauseMilliseconds);
    connect(&FPause, &QTimer::timeout, this, &TGridSearch::Clear);
}

bool TGridSearch::KeyPress(const QKeyEvent& aEvent)
{
    // Shift is left out, so capitals can be typed.
    const Qt::KeyboardModifiers chords =
        aEvent.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (aEvent.key() == Qt::Key_Escape) {
        if (FText.isEmpty())
            return false;
        Clear();
        return true;
    }
    // Without a search, Backspace falls through and is refused below, its text being no printable
    // character.
    if (aEvent.key() == Qt::Key_Backspace && !FText.isEmpty()) {
        FText.chop(1);
        if (FText.isEmpty())
            Clear();
        else
            Search();
        return true;
    }
    const QString text = aEvent.text();
    // A space only adds to a search under way; alone it ticks the row.
    if (chords != Qt::NoModifier || text.isEmpty() || !text.at(0).isPrint() || (text == " " && FText.isEmpty()))
        return false;
    FText += text;
    Search();
    return true;
}

void TGridSearch::Clear()
{
    FPause.stop();
    FText.clear();
    FLabel->hide();
}

void TGridSearch::Search()
{
    FPause.start();
    const QAbstractItemModel* model = FView->model();
    const int rows = model->rowCount();
    // The current row is tried first, so that typing on keeps the row that the first letters found.
    const int first = FView->currentIndex().isValid() ? FView->currentIndex().row() : 0;
    // With 5 rows and row 3 current, the order is 3, 4, 0, 1, 2. An empty table skips the loop, so
    // the remainder is never taken by zero.
    for (int step = 0; step < rows; ++step) {
        const int row = (first + step) % rows;
        if (!model->index(row, FColumn).data().toString().startsWith(FText, Qt::CaseInsensitive))
            continue;
        // The user's current column is kept; FColumn serves only when there is no current cell.
        const int column = FView->currentIndex().isValid() ? FView->currentIndex().column() : FColumn;
        FView->selectionModel()->setCurrentIndex(model->index(row, column),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        FView->scrollTo(model->index(row, column));
        ShowText(true);
        return;
    }
    // The text and the current row stay as they are, so Backspace can return to a prefix that
    // matches.
    ShowText(false);
}

void TGridSearch::ShowText(bool aFound)
{
    FLabel->setText(aFound ? tr("Search: %1").arg(FText) : tr("Search: %1 (not found)").arg(FText));
    FLabel->adjustSize();
    // The label is a child of the view and not of the viewport, so it is placed by the viewport's
    // position within the view, clear of the headers.
    const QRect area = FView->viewport()->geometry();
    FLabel->move(area.left() + 4, area.bottom() - FLabel->height() - 3);
    FLabel->show();
    FLabel->raise();
}

}  // namespace Ledgerwick
