/*
 * Spreads a table's viewport width over its visible columns in proportion to their design widths.
 * The constructor sets the design widths and watches the viewport; after that a resize event there
 * runs Apply, which starts from the design widths again, so rounding does not build up over many
 * resizes.
 */
#include "app/window/AutoColumnWidths.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace Ledgerwick {

TAutoColumnWidths::TAutoColumnWidths(QTableView* aView, std::vector<TColumnWidth> aColumns)
    : QObject(aView), FView(aView), FColumns(std::move(aColumns))
{
    // The style's least section width follows the header's font and can exceed a narrow column's design width
    // (the tick column, with Windows' metrics); the columns' own widths and least widths hold instead.
    int least = FView->horizontalHeader()->minimumSectionSize();
    for (const TColumnWidth& column : FColumns)
        least = std::min(least, column.MinWidth > 0 ? column.MinWidth : column.Width);
    FView->horizontalHeader()->setMinimumSectionSize(least);
    for (int column = 0; column < static_cast<int>(FColumns.size()); ++column)
        FView->setColumnWidth(column, FColumns[static_cast<std::size_t>(column)].Width);
    FView->viewport()->installEventFilter(this);
}

void TAutoColumnWidths::Apply()
{
    const int available = FView->viewport()->width();
    std::vector<int> visible;
    int designTotal = 0;
    for (int column = 0; column < static_cast<int>(FColumns.size()); ++column) {
        if (!FView->isColumnHidden(column)) {
            visible.push_back(column);
            designTotal += FColumns[static_cast<std::size_t>(column)].Width;
        }
    }
    // Also keeps the division by designTotal below from dividing by zero.
    if (visible.empty() || designTotal <= 0 || available <= 0)
        return;
    int used = 0;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        const TColumnWidth& column = FColumns[static_cast<std::size_t>(visible[i])];
        // Design widths 100, 100 and 100 in 400 pixels give 133, 133 and, for the last, 400 - 266
        // = 134. Columns raised to their minimum can leave the last one too little or a negative
        // rest; its own minimum then holds and the sum exceeds the viewport.
        int width = i + 1 < visible.size() ? column.Width * available / designTotal : available - used;
        width = std::max(width, column.MinWidth);
        FView->setColumnWidth(visible[i], width);
        used += width;
    }
}

bool TAutoColumnWidths::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::Resize)
        Apply();
    return QObject::eventFilter(aWatched, aEvent);
}

}  // namespace Ledgerwick
