#pragma once

#include <QObject>
#include <vector>

class QTableView;

namespace Ledgerwick {

/// One column's width at the design size and the least it may shrink to.
struct TColumnWidth {
    int Width = 0;
    int MinWidth = 20;
};

/// Lets the visible columns of a table share its width: each keeps its share of the design widths whenever the
/// table is resized, never below its minimum, and the last visible column takes what rounding leaves.
class TAutoColumnWidths : public QObject {
public:
    TAutoColumnWidths(QTableView* aView, std::vector<TColumnWidth> aColumns);

    void Apply();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QTableView* FView;
    std::vector<TColumnWidth> FColumns;
};

}  // namespace Ledgerwick
