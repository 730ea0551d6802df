#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/window/AnchoredPanel.h"
#include "app/window/FlagScope.h"
#include "app/window/form.Main.h"

namespace Ledgerwick {

void TfrmMain::UpdateElevationPanel()
{
    if (FServices.RequiresAdministrator()) {
        pnlElevation->hide();
        return;
    }
    const TAlwaysAdminScope scope = FServices.AlwaysRunAsAdminScope();
    {
        TFlagScope updating(FUpdating);
        chkAlwaysAdmin->setChecked(scope != TAlwaysAdminScope::aasNone);
    }
    if (scope == TAlwaysAdminScope::aasMachine) {
        chkAlwaysAdmin->setEnabled(false);
        chkAlwaysAdmin->setToolTip(
            QStringLiteral("Set machine-wide by the installer or a policy - cannot be changed here."));
    } else {
        chkAlwaysAdmin->setEnabled(true);
        chkAlwaysAdmin->setToolTip(QString());
    }
    if (FServices.Core.IsElevated()) {
        lblElevation->setText(QStringLiteral(
            "Running with administrator rights - SBOMs can be written into the RAD Studio source folders."));
        btnElevate->hide();
    } else {
        lblElevation->setText(QStringLiteral("Running without administrator rights - generating SBOMs below "
                                             "\"Program Files\" will fail."));
        btnElevate->show();
    }
    lblElevation->setToolTip(lblElevation->text());
}

void TfrmMain::btnElevateClick()
{
    if (FServices.RestartElevated())
        close();
    else
        Log(TLogLevel::llWarning, "Elevated restart was declined or failed - continuing without administrator rights.");
}

void TfrmMain::chkAlwaysAdminPropertiesEditValueChanged()
{
    if (FUpdating || !chkAlwaysAdmin->isEnabled())
        return;
    const bool marked = chkAlwaysAdmin->isChecked();
    FServices.SetAlwaysRunAsAdmin(marked);
    Log(TLogLevel::llInfo, marked ? "This executable is now marked to always start with administrator rights."
                                  : "The \"always start as administrator\" mark has been removed.");
}

}  // namespace Ledgerwick
