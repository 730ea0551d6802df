/*
 * Positions child controls from rectangles that hold at the design width, correcting them for the
 * actual width. Placing a control and resizing the panel both lead to Arrange, which starts from
 * the stored rectangles and not from the current geometry, so repeated resizes cannot accumulate
 * drift.
 */
#include "app/window/AnchoredPanel.h"

#include <QPainter>
#include <algorithm>

namespace Ledgerwick {

TAnchoredPanel::TAnchoredPanel(int aDesignWidth, int aHeight, TPanelBorder aBorder, QWidget* aParent)
    : QWidget(aParent), FDesignWidth(aDesignWidth), FBorder(aBorder)
{
    setFixedHeight(aHeight);
}

void TAnchoredPanel::Place(QWidget* aControl, const QRect& aDesignRect, TAnchors aAnchors)
{
    aControl->setParent(this);
    QRect rect = aDesignRect;
    const QSize preferred = aControl->sizeHint();
    // The preferred size is taken once, here; a later change of the size hint does not reach the
    // stored rectangle.
    if (rect.width() <= 0)
        rect.setWidth(preferred.width());
    if (rect.height() <= 0)
        rect.setHeight(preferred.height());
    FPlacements.push_back({aControl, rect, aAnchors});
    Arrange();
}

void TAnchoredPanel::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    Arrange();
}

void TAnchoredPanel::Arrange()
{
    // At design width 600 and actual width 700, a control 200 wide grows to 300 when anchored on
    // both sides, or moves 100 right when anchored right only.
    const int delta = width() - FDesignWidth;
    for (const TPlacement& placement : FPlacements) {
        QRect rect = placement.DesignRect;
        const bool left = placement.Anchors.testFlag(TAnchor::akLeft);
        const bool right = placement.Anchors.testFlag(TAnchor::akRight);
        if (left && right)
            rect.setWidth(std::max(0, rect.width() + delta));
        else if (right)
            rect.translate(delta, 0);
        placement.Control->setGeometry(rect);
    }
}

void TAnchoredPanel::paintEvent(QPaintEvent* aEvent)
{
    QWidget::paintEvent(aEvent);
    if (FBorder == TPanelBorder::pbNone)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    const int y = FBorder == TPanelBorder::pbTop ? 0 : height() - 1;
    painter.drawLine(0, y, width() - 1, y);
}

}  // namespace Ledgerwick
