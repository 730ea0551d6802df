/*
 * Runs the main window's life from start to close and links its controls to the commands. The
 * constructor builds the controls, then FormCreate loads the settings and queues a first scan if a
 * root is known. Button handlers call the commands, which report back through the TMainView
 * methods implemented here, such as LogEntry and BusyOn. Placing the window waits for the first
 * show, and closing saves its state.
 */
#include "app/window/form.Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "app/StartupRoot.h"
#include "app/window/ButtonEdit.h"
#include "app/window/ErrorDisplay.h"
#include "app/window/FlagScope.h"
#include "app/window/LibGridModel.h"
#include "app/window/LogModel.h"
#include "app/window/QtText.h"
#include "platform/Text.h"

namespace Ledgerwick {

// The commands get FServices.Core, not aServices, which has been moved from by then. This relies
// on FServices being declared before FCommands in the class.
TfrmMain::TfrmMain(TWindowServices aServices, QWidget* aParent)
    : QWidget(aParent), FServices(std::move(aServices)),
      FCommands(std::make_unique<TMainCommands>(*this, FServices.Core))
{
    // The controls must exist before FormCreate, which writes to the log, a check box and the root
    // field.
    BuildLayout();
    BuildHelp();
    RunGuarded(this, [this] { FormCreate(); });
}

TfrmMain::~TfrmMain()
{
    // The grid lets go of the catalog's items before they are freed, and the field is empty while they are.
    FGridModel->Clear();
    // The catalog is freed when this local goes out of scope. The child widgets are deleted later,
    // by the QWidget destructor, so the grid model is still alive at this point and must hold no
    // items.
    std::unique_ptr<TMainCommands> commands = std::move(FCommands);
}

void TfrmMain::FormCreate()
{
    for (const std::string& warning : FServices.StartupWarnings)
        Log(TLogLevel::llWarning, warning);
    // A saved height below the pane's minimum is raised to it: with a minimum of 90, a saved 60
    // becomes 90 and a saved 200 stays.
    SetLogHeight(std::max(TAppSettings::LogHeight(), pnlLog->minimumHeight()));
    ApplySavedGeometry();
    UpdateElevationPanel();
    {
        // Keeps the toggled handler from writing the value just read straight back to the
        // settings.
        TFlagScope updating(FUpdating);
        chkOverwrite->setChecked(TAppSettings::OverwriteSboms());
    }
    const std::string root = StartupStudioRoot();
    edtStudioRoot->setText(ToQ(root));
    // The scan is queued, so it starts from the event loop after the constructor has returned.
    if (!root.empty())
        QMetaObject::invokeMethod(this, &TfrmMain::WmStartupScan, Qt::QueuedConnection);
    else
        Log(TLogLevel::llWarning, "No RAD Studio installation found - enter the Studio root manually.");
}

void TfrmMain::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they must not place the window again.
    if (!aEvent->spontaneous())
        FormShow();
}

void TfrmMain::FormShow()
{
    // The geometry is applied once. Hiding and showing the window later leaves it where the user
    // put it.
    if (FGeometryApplied)
        return;
    FGeometryApplied = true;
    if (FHasGeometry)
        QMetaObject::invokeMethod(this, &TfrmMain::WmRestoreGeometry, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, &TfrmMain::WmFitToScreen, Qt::QueuedConnection);
}

void TfrmMain::closeEvent(QCloseEvent* aEvent)
{
    FormClose();
    aEvent->accept();
}

void TfrmMain::FormClose()
{
    SaveWindowState();
}

void TfrmMain::WmStartupScan()
{
    btnScanClick();
}

void TfrmMain::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter presses the focused button, and "Generate SBOMs" from anywhere else, as a dialog's default button;
    // in the root field after it was changed it scans instead, so that Generate never runs on the grid of another
    // root. Ctrl+Enter, which the root field passes on too, does the same.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        if (focusWidget() == edtStudioRoot && FCommands->RootChangedSinceScan())
            btnScanClick();
        else if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused != nullptr && focused->isEnabled())
            focused->click();
        else if (btnGenerate->isEnabled())
            btnGenerate->click();
        // The key counts as used even if no button could be pressed, so Enter is not passed on to
        // a parent.
        aEvent->accept();
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

std::string TfrmMain::RootText() const
{
    return FromQ(edtStudioRoot->text());
}

std::optional<bool> TfrmMain::Tick(std::size_t aRow) const
{
    return FGridModel->Grid().Tick(aRow);
}

bool TfrmMain::OverwriteChecked() const
{
    return chkOverwrite->isChecked();
}

bool TfrmMain::UpdateChecked() const
{
    return chkUpdate->isChecked();
}

void TfrmMain::LogItem(TLogLevel aLevel, const std::string& aItem, const std::string& aMessage)
{
    // Entries take the way through the commands; LogEntry is the method that puts them into the
    // model and scrolls to them.
    FCommands->LogItem(aLevel, aItem, aMessage);
}

void TfrmMain::LogEntry(const TLogEntry& aEntry)
{
    FLogModel->Add(aEntry);
    // The view would update its scroll range only later, too late for the new row to be scrolled to now.
    tvLog->doItemsLayout();
    tvLog->scrollTo(FLogModel->index(FLogModel->rowCount() - 1, 0), QAbstractItemView::PositionAtTop);
}

void TfrmMain::StudioRootScanned(const std::string& aRoot)
{
    // The root is stored when a scan reports it, not while the user types, so a half-typed path
    // does not reach the settings from here.
    TAppSettings::SetStudioRoot(aRoot);
}

void TfrmMain::BusyOn()
{
    // Qt keeps override cursors on a stack, so each BusyOn needs its own BusyOff; a missing one
    // leaves the wait cursor in place.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfrmMain::BusyOff()
{
    QApplication::restoreOverrideCursor();
}

void TfrmMain::ShowWarning(const std::string& aText)
{
    QMessageBox::warning(this, windowTitle(), ToQ(aText));
}

bool TfrmMain::AskYesNo(const std::string& aQuestion)
{
    // Line ends are reduced to a plain newline for the message box. Any answer other than Yes,
    // closing the box included, counts as no.
    return QMessageBox::question(this, windowTitle(), ToQ(aQuestion).replace(QStringLiteral("\r\n"), "\n"),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TfrmMain::RestartElevated()
{
    btnElevateClick();
}

void TfrmMain::btnScanClick()
{
    RunGuarded(this, [this] { FCommands->Scan(); });
}

void TfrmMain::btnGenerateClick()
{
    RunGuarded(this, [this] { FCommands->Generate(); });
}

void TfrmMain::btnValidateClick()
{
    RunGuarded(this, [this] { FCommands->Validate(); });
}

void TfrmMain::btnCopyLogClick()
{
    QGuiApplication::clipboard()->setText(ToQ(FLogModel->Entries().CopyText()));
}

void TfrmMain::btnClearLogClick()
{
    FLogModel->Clear();
}

void TfrmMain::chkOverwritePropertiesEditValueChanged()
{
    // Only a change made by the user is saved; FUpdating is set while the program itself sets the
    // box.
    if (!FUpdating)
        TAppSettings::SetOverwriteSboms(chkOverwrite->isChecked());
}

void TfrmMain::edtStudioRootPropertiesButtonClick()
{
    const std::optional<std::string> folder =
        FServices.PickFolder(this, "Select the RAD Studio root directory", Trim(RootText()));
    // No folder means nothing was chosen: the field and the grid stay as they are.
    if (!folder)
        return;
    edtStudioRoot->setText(ToQ(*folder));
    // Scans at once, so that the grid does not go on showing the libraries of the previous root.
    btnScanClick();
}

}  // namespace Ledgerwick
