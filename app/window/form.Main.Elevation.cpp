/*
 * Keeps the elevation panel in step with the process's rights and the always-elevated mark, and
 * handles its button and check box. UpdateElevationPanel derives the whole panel from FServices,
 * so it can be called again at any time, as it is after a restart wait. FUpdating separates
 * changes made by the program from those made by the user.
 */
#include "app/window/form.Main.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include "app/window/AnchoredPanel.h"
#include "app/window/FlagScope.h"
#include "app/window/ProgramStart.h"

namespace Ledgerwick {

void TfrmMain::UpdateElevationPanel()
{
    if (FServices.RequiresAdministrator()) {
        pnlElevation->hide();
        return;
    }
    // Nothing off Windows reads the mark, so the box would promise what no start keeps.
    chkAlwaysAdmin->setVisible(FServices.WindowsElevation);
    if (!FServices.WindowsElevation) {
        btnElevate->setText(QStringLiteral("Restart as administrator (root)"));
        btnElevate->setToolTip(QStringLiteral("Asks for authentication through pkexec and restarts the program as "
                                              "root with your settings."));
    }
    const TAlwaysAdminScope scope = FServices.AlwaysRunAsAdminScope();
    {
        // setChecked can fire the change handler, which would write the mark just read and log it
        // as the user's act. The braces end the flag's scope right after the call.
        TFlagScope updating(FUpdating);
        chkAlwaysAdmin->setChecked(scope != TAlwaysAdminScope::aasNone);
    }
    // A machine-wide mark shows as checked but locked. The other branch sets the box back
    // explicitly, since the panel may be refreshed after an earlier state.
    if (scope == TAlwaysAdminScope::aasMachine) {
        chkAlwaysAdmin->setEnabled(false);
        chkAlwaysAdmin->setToolTip(
            QStringLiteral("Set machine-wide by the installer or a policy - cannot be changed here."));
    } else {
        chkAlwaysAdmin->setEnabled(true);
        chkAlwaysAdmin->setToolTip(QString());
    }
    const QString administrator =
        FServices.WindowsElevation ? QStringLiteral("administrator") : QStringLiteral("administrator (root)");
    if (FServices.Core.IsElevated()) {
        lblElevation->setText(QStringLiteral("Running with %1 rights - SBOMs can be written into the RAD Studio "
                                             "source folders.")
                                  .arg(administrator));
        btnElevate->hide();
    } else {
        // Both places are filled in one call. On Windows this reads: Running without administrator
        // rights - generating SBOMs below "Program Files" will fail.
        lblElevation->setText(QStringLiteral("Running without %1 rights - generating SBOMs below %2 will fail.")
                                  .arg(administrator, FServices.WindowsElevation
                                                          ? QStringLiteral("\"Program Files\"")
                                                          : QStringLiteral("the installation folder")));
        btnElevate->show();
    }
    // Set each time, as the restart wait puts a text of its own here.
    lblElevation->setToolTip(lblElevation->text());
}

void TfrmMain::btnElevateClick()
{
    // The window's events are still handled during this call, so other handlers can run before it
    // returns. ShowRestartWait(true) is skipped when the first poll already gives the outcome.
    const std::optional<TRestartOutcome> outcome =
        AwaitRestart(FServices.RestartElevated(), this, [this] { ShowRestartWait(true); });
    // Closed while waiting: nothing more is shown, and an elevated copy that comes later runs on its own.
    if (!outcome)
        return;
    // Comes before both endings, so that after a failure the window is usable again when the
    // warnings are logged.
    ShowRestartWait(false);
    if (outcome->Started) {
        close();
        return;
    }
    for (const std::string& line : RestartFailureLines(outcome->Reason))
        Log(TLogLevel::llWarning, line);
}

void TfrmMain::ShowRestartWait(bool aWaiting)
{
    // The panels' own states of their controls (a Generate button without libraries, say) come back with them.
    QWidget* const controls[] = {pnlSource, splLog, pnlActions, btnElevate, chkAlwaysAdmin};
    // With btnElevate disabled, a second click cannot begin another restart while the first is
    // being waited for.
    for (QWidget* control : controls)
        control->setEnabled(!aWaiting);
    if (aWaiting) {
        lblElevation->setText(QStringLiteral("Waiting for the authentication..."));
        lblElevation->setToolTip(QStringLiteral("The program restarts with %1 rights once the authentication is given.")
                                     .arg(FServices.WindowsElevation ? QStringLiteral("administrator")
                                                                     : QStringLiteral("administrator (root)")));
    } else {
        // Has to follow the loop, which enables chkAlwaysAdmin without regard to its scope; the
        // update locks it again when the mark is machine-wide, and replaces the waiting text.
        UpdateElevationPanel();
    }
}

void TfrmMain::chkAlwaysAdminPropertiesEditValueChanged()
{
    // Leaves the mark alone when the panel itself sets the box, or while the box is locked by a
    // machine-wide mark or a restart wait.
    if (FUpdating || !chkAlwaysAdmin->isEnabled())
        return;
    const bool marked = chkAlwaysAdmin->isChecked();
    FServices.SetAlwaysRunAsAdmin(marked);
    Log(TLogLevel::llInfo, marked ? "This executable is now marked to always start with administrator rights."
                                  : "The \"always start as administrator\" mark has been removed.");
}

}  // namespace Ledgerwick
