/*
 * Reads the exception's message as UTF-8 and blocks until the user closes the box.
 */
#include "app/window/ErrorDisplay.h"

#include <QMessageBox>

namespace Ledgerwick {

void ShowUncaughtError(QWidget* aOwner, const std::exception& aError)
{
    QMessageBox::critical(aOwner, QStringLiteral("Ledgerwick"), QString::fromStdString(aError.what()));
}

}  // namespace Ledgerwick
