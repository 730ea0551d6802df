/*
 * Turns mouse and key input on the library grid into calls on the grid model, and fills and ticks
 * that grid. Events arrive in eventFilter, which also serves the log and the root field. A mouse
 * position goes through RecordAt, which maps the displayed row back to the catalog record, and
 * from there to the click or double click handler. FPressedIndex and FPressedButton carry a press
 * over to its release, so a click is reported on the release.
 */
#include "app/window/form.Main.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include "app/window/ButtonEdit.h"
#include "app/window/FlagScope.h"
#include "app/window/GridSearch.h"
#include "app/window/LibGridModel.h"
#include "app/window/LibGridOrder.h"

namespace Ledgerwick {

namespace {

// Side buttons such as Back and Forward also fall into the default case and count as the middle
// button.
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

// The arguments are not needed here: BuildGrid created the model on the catalog and checks of the
// same commands.
void TfrmMain::RefreshGrid(const TRadLibCatalog&, const TSbomChecks&)
{
    TFlagScope updating(FUpdating);
    // Painting is held off while the rows change, so that the view does not draw a half-filled
    // grid.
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

bool TfrmMain::tvLibsCellDblClick(int aRecord, int aColumn, TMouseButton aButton)
{
    // The model decides what a double click means. An empty OpenFolder means there is nothing to
    // open, and Handled is passed on as it is.
    const TDoubleClick click = FGridModel->CellDblClick(aRecord, aColumn, aButton);
    if (click.OpenFolder.empty())
        return click.Handled;
    // The library's folder goes into the log entry as its item; without a library for the record
    // the item stays empty.
    const TRadLib* lib = FGridModel->Grid().LibOfRecord(static_cast<std::size_t>(aRecord));
    const std::string item = lib != nullptr ? lib->Folder() : std::string();
    // xdg-open would start the desktop's file browser as root, with root's rights over every file it shows.
    if (!FServices.WindowsElevation && FServices.Core.IsElevated())
        LogItem(TLogLevel::llWarning, item,
                "The folder cannot be opened from an elevated window: " + click.OpenFolder +
                    " (the file browser would run as root; open it from a window without administrator rights)");
    else if (!FServices.OpenFolder(click.OpenFolder))
        LogItem(TLogLevel::llWarning, item,
                "The folder could not be opened: " + click.OpenFolder +
                    " (no file browser answered; is xdg-open installed?)");
    // A folder that could not be opened is logged but does not change the result, so the caller
    // still treats the double click as used.
    return click.Handled;
}

bool TfrmMain::GridKeyPress(const QKeyEvent& aEvent)
{
    // Space ticks only while no search text is typed. After "open" has been typed, a space goes to
    // the search as the next character.
    if (aEvent.key() == Qt::Key_Space && aEvent.modifiers() == Qt::NoModifier && FGridSearch->Text().isEmpty()) {
        // The current index counts displayed rows, and the model wants the catalog record. After
        // sorting, displayed row 0 may be record 7.
        const QModelIndex current = FGridOrder->mapToSource(grdLibs->currentIndex());
        if (current.isValid())
            FGridModel->CellClick(current.row(), static_cast<int>(TGridColumn::gcSelected), TMouseButton::mbLeft);
        // Space is used up even when no row is current, so neither the search nor the table view
        // acts on it.
        return true;
    }
    return FGridSearch->KeyPress(aEvent);
}

// Returns the catalog record at a position in viewport coordinates, or -1 where there is no cell,
// for example below the last row. The column is then -1 too, as an invalid index has it. A caller
// that needs no column passes null.
int TfrmMain::RecordAt(const QPoint& aViewportPos, int* aColumn) const
{
    const QModelIndex record = FGridOrder->mapToSource(grdLibs->indexAt(aViewportPos));
    if (aColumn != nullptr)
        *aColumn = record.column();
    return record.isValid() ? record.row() : -1;
}

bool TfrmMain::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == tvLog) {
        if (aEvent->type() == QEvent::FocusIn)
            GiveLogACurrentRow();
        return QWidget::eventFilter(aWatched, aEvent);
    }
    if (aWatched == grdLibs) {
        // Returning true keeps the key from the table view, which would otherwise run its own
        // keyboard handling on it as well.
        if (aEvent->type() == QEvent::KeyPress && GridKeyPress(*static_cast<QKeyEvent*>(aEvent)))
            return true;
        // The search ends when the grid loses the focus, so that Space ticks rows again when the
        // user comes back.
        if (aEvent->type() == QEvent::FocusOut)
            FGridSearch->Clear();
        return QWidget::eventFilter(aWatched, aEvent);
    }
    if (aWatched == edtStudioRoot && aEvent->type() == QEvent::KeyPress) {
        // The keys that open a combo box's list open the folder picker.
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)) {
            edtStudioRootPropertiesButtonClick();
            return true;
        }
        return QWidget::eventFilter(aWatched, aEvent);
    }
    // The root field's filter is set before the grid exists.
    if (grdLibs == nullptr || aWatched != grdLibs->viewport())
        return QWidget::eventFilter(aWatched, aEvent);
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        // The index is persistent, so it follows its cell if rows move between press and release,
        // and turns invalid if the row goes away.
        FPressedIndex = grdLibs->indexAt(mouse->position().toPoint());
        FPressedButton = mouse->button();
        break;
    }
    case QEvent::MouseButtonRelease: {
        // A click is a press and a release on the same cell; the view still selects the row as usual.
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        const QModelIndex index = grdLibs->indexAt(mouse->position().toPoint());
        // Both the cell and the button must match. If left is pressed and then right on the same
        // cell, the right button is the one remembered, and releasing left first is no click.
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
        // The double click's own release is no click of its own: a tick is toggled once, by the first click.
        FPressedIndex = QPersistentModelIndex();
        int column = -1;
        const int record = RecordAt(mouse->position().toPoint(), &column);
        // The record is checked first because tvLibsCellDblClick casts it to an unsigned type,
        // where -1 would become a huge index. Returning true keeps a handled double click from the
        // view.
        if (record >= 0 && tvLibsCellDblClick(record, column, ButtonOf(mouse->button())))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

}  // namespace Ledgerwick
