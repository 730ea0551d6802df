#include "app/window/ButtonEdit.h"

#include <QStyle>
#include <QToolButton>

namespace Ledgerwick {

TButtonEdit::TButtonEdit(QWidget* aParent) : QLineEdit(aParent), FButton(new QToolButton(this))
{
    FButton->setText(QStringLiteral("\u2026"));
    FButton->setCursor(Qt::ArrowCursor);
    // A tab stop of its own, so that the picker can be reached without a mouse; Alt+Down and F4 in the edit
    // open it as well (the window's handler).
    FButton->setFocusPolicy(Qt::TabFocus);
    FButton->setToolTip(QStringLiteral("Browse for the folder (Alt+Down or F4)"));
    FButton->setAutoRaise(true);
    connect(FButton, &QToolButton::clicked, this, &TButtonEdit::buttonClicked);
}

void TButtonEdit::resizeEvent(QResizeEvent* aEvent)
{
    QLineEdit::resizeEvent(aEvent);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int side = height() - 2 * frame;
    FButton->setGeometry(width() - frame - side, frame, side, side);
    setTextMargins(0, 0, side, 0);
}

}  // namespace Ledgerwick
