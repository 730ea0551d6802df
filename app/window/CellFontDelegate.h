#pragma once

#include <QStyledItemDelegate>
#include <functional>

#include "app/Colors.h"

namespace Ledgerwick {

/// Draws the cells of a table as the style would, with the font changed per cell as a callback decides from
/// the colours the cell is really drawn in (selected or not, active window or not). It also shows a cell's
/// text as a hint when the text does not fit, can draw one column's check boxes centred, and frames the current
/// row and cell of a table that has the keyboard focus. Selected rows keep the palette's highlighted text.
class TCellFontDelegate : public QStyledItemDelegate {
public:
    /// aIndex is the index of the view's own model.
    using TResolver = std::function<TFontChange(const QModelIndex& aIndex, TRgb aText, TRgb aBackground)>;

    TCellFontDelegate(TResolver aResolver, int aCentredCheckColumn, QObject* aParent = nullptr);

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override;
    bool helpEvent(QHelpEvent* aEvent, QAbstractItemView* aView, const QStyleOptionViewItem& aOption,
                   const QModelIndex& aIndex) override;

    /// The hint of a cell: its whole text when the cell cuts it off, else empty.
    QString HintFor(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const;

    /// What a cell is drawn with, the font change included; public, so that it can be asked without drawing.
    void initStyleOption(QStyleOptionViewItem* aOption, const QModelIndex& aIndex) const override;

private:
    void PaintCell(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const;
    void PaintFocus(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const;

    TResolver FResolver;
    int FCentredCheckColumn;
};

}  // namespace Ledgerwick
