/*
 * Draws table cells through the style after a resolver has had its say on colour and weight.
 * initStyleOption is the one place where the font change enters, so painting, the centred check
 * box and the measuring for hints all see the same option. paint draws the cell first and the
 * focus lines over it; helpEvent turns HintFor's answer into a tooltip.
 */
#include "app/window/CellFontDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "app/window/Appearance.h"
#include "app/window/QtText.h"

namespace Ledgerwick {

namespace {

QStyle* StyleOf(const QStyleOptionViewItem& aOption)
{
    return aOption.widget != nullptr ? aOption.widget->style() : QApplication::style();
}

}  // namespace

TCellFontDelegate::TCellFontDelegate(TResolver aResolver, int aCentredCheckColumn, QObject* aParent)
    : QStyledItemDelegate(aParent), FResolver(std::move(aResolver)), FCentredCheckColumn(aCentredCheckColumn)
{
}

// Works out the text and background colours the cell will get, hands both to the resolver and
// writes its answer into the option. The base call must come first, as it fills in the model's
// brush, font and check state that the lines below read.
void TCellFontDelegate::initStyleOption(QStyleOptionViewItem* aOption, const QModelIndex& aIndex) const
{
    QStyledItemDelegate::initStyleOption(aOption, aIndex);
    // A disabled cell counts as Disabled even in an inactive window. The same group serves for
    // reading the colours and for setting the new one; a colour set in another group would not
    // show.
    QPalette::ColorGroup group = QPalette::Active;
    if (!aOption->state.testFlag(QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!aOption->state.testFlag(QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = aOption->state.testFlag(QStyle::State_Selected);
    QColor background;
    // The selection covers a brush of the model's own, and that brush covers the alternating row
    // colour.
    if (selected)
        background = aOption->palette.color(group, QPalette::Highlight);
    else if (aOption->backgroundBrush.style() != Qt::NoBrush)
        background = aOption->backgroundBrush.color();
    else
        background = aOption->palette.color(group, aOption->features.testFlag(QStyleOptionViewItem::Alternate)
                                                       ? QPalette::AlternateBase
                                                       : QPalette::Base);
    const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
    const TFontChange change = FResolver(aIndex, ToRgb(aOption->palette.color(group, textRole)), ToRgb(background));
    // The status colours reach only 2 to 3:1 on the selection; selected rows keep the highlighted text.
    if (change.Color && !selected)
        aOption->palette.setColor(group, textRole, ToQColor(*change.Color));
    // Bold applies to selected rows too, unlike the colour.
    if (change.AddBold)
        aOption->font.setBold(true);
}

void TCellFontDelegate::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const
{
    PaintCell(aPainter, aOption, aIndex);
    PaintFocus(aPainter, aOption, aIndex);
}

void TCellFontDelegate::PaintFocus(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                                   const QModelIndex& aIndex) const
{
    // The current row of a focused table gets a line above and below, its current cell a whole frame.
    const auto* view = qobject_cast<const QAbstractItemView*>(aOption.widget);
    // Rows are compared first, so cells beside the current one pass as well and together form the
    // unbroken lines.
    if (view == nullptr || !view->hasFocus() || view->currentIndex().row() != aIndex.row())
        return;
    aPainter->save();
    aPainter->setPen(QPen(FocusColor(), 1));
    aPainter->drawLine(aOption.rect.topLeft(), aOption.rect.topRight());
    aPainter->drawLine(aOption.rect.bottomLeft(), aOption.rect.bottomRight());
    aPainter->restore();
    if (view->currentIndex() == aIndex)
        DrawFocusFrame(aPainter, aOption.rect);
}

void TCellFontDelegate::PaintCell(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                                  const QModelIndex& aIndex) const
{
    // Other columns go to the base class, whose paint calls initStyleOption itself, so the font
    // change reaches them without a call here. The check column is drawn in steps: the empty cell,
    // then the box in its middle, then an outline.
    if (aIndex.column() != FCentredCheckColumn) {
        QStyleOptionViewItem option(aOption);
        // The style's own faint focus rectangle gives way to PaintFocus.
        option.state.setFlag(QStyle::State_HasFocus, false);
        QStyledItemDelegate::paint(aPainter, option, aIndex);
        return;
    }
    QStyleOptionViewItem option(aOption);
    initStyleOption(&option, aIndex);
    QStyle* style = StyleOf(option);
    const bool hasCheck = option.features.testFlag(QStyleOptionViewItem::HasCheckIndicator);
    // Must be asked while the option still has its check feature; once that is cleared, the style
    // lays the cell out without a box. Only the size is kept, since the rectangle is moved to the
    // centre later.
    QRect checkRect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, option.widget);
    option.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    option.text.clear();
    // With neither check box nor text left in the option, this paints the cell's background and
    // selection.
    style->drawControl(QStyle::CE_ItemViewItem, &option, aPainter, option.widget);
    if (!hasCheck)
        return;
    QStyleOptionViewItem check(option);
    checkRect.moveCenter(aOption.rect.center());
    check.rect = checkRect;
    check.state.setFlag(QStyle::State_HasFocus, false);
    // A partly checked state is drawn as off.
    check.state |= option.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, aPainter, option.widget);
    // A dark palette leaves the style's own outline of the box nearly invisible on the cell.
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    const TRgb outline = BlendColor(ToRgb(option.palette.color(group, QPalette::Text)),
                                    ToRgb(option.palette.color(group, QPalette::Base)), 45);
    aPainter->save();
    aPainter->setPen(ToQColor(outline));
    aPainter->setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so a 13 by 13
    // box is passed as 12 by 12 to stay on its own edge.
    aPainter->drawRect(checkRect.adjusted(0, 0, -1, -1));
    aPainter->restore();
}

QString TCellFontDelegate::HintFor(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const
{
    // A hint of the model's own says more than the cell's text.
    const QString own = aIndex.data(Qt::ToolTipRole).toString();
    if (!own.isEmpty())
        return own;
    QStyleOptionViewItem option(aOption);
    // The text is measured in the font it is drawn in; a bold cell can be cut off where a plain
    // one would fit.
    initStyleOption(&option, aIndex);
    if (option.text.isEmpty())
        return {};
    QStyle* style = StyleOf(option);
    // The style leaves a margin on both sides of the text inside the rectangle it gives for it.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    const int available = textRect.width() - 2 * margin;
    return QFontMetrics(option.font).horizontalAdvance(option.text) > available ? option.text : QString();
}

bool TCellFontDelegate::helpEvent(QHelpEvent* aEvent, QAbstractItemView* aView, const QStyleOptionViewItem& aOption,
                                  const QModelIndex& aIndex)
{
    if (aEvent->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(aEvent, aView, aOption, aIndex);
    // An empty hint hides the tooltip a neighbouring cell may have left open. A shown one is tied
    // to the cell's rectangle and goes when the mouse leaves it.
    const QString hint = HintFor(aOption, aIndex);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(aEvent->globalPos(), hint, aView, aOption.rect);
    return true;
}

}  // namespace Ledgerwick
