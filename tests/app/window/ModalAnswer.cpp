/*
 * Polls every 10 ms for an active modal message box, records its text and cursor state, then
 * closes it, which lets a test call code that blocks in a box.
 */
#include "tests/app/window/ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>

namespace Ledgerwick::Testing {

TModalAnswer::TModalAnswer(QMessageBox::StandardButton aButton) : FButton(aButton)
{
    connect(&FTimer, &QTimer::timeout, this, &TModalAnswer::Poll);
    FTimer.start(10);
}

void TModalAnswer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr)
        return;
    Texts << box->text();
    Busy << (QGuiApplication::overrideCursor() != nullptr &&
             QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    // A box without the wanted button is rejected, so its modal loop still ends.
    if (QAbstractButton* button = box->button(FButton))
        button->click();
    else
        box->reject();
}

}  // namespace Ledgerwick::Testing
