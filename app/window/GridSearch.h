#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QKeyEvent;
class QLabel;
class QTableView;

namespace Ledgerwick {

/// Incremental search in a table by typing, whatever column is current: the typed text is looked for at the
/// start of one column's texts (case-insensitive), from the current row on and then from the top, and the row
/// found becomes the current, selected one. The text is shown in a label in the table's lower left corner until
/// Esc clears it or a pause in typing ends the search.
class TGridSearch : public QObject {
    Q_OBJECT

public:
    TGridSearch(QTableView* aView, int aColumn);

    /// Takes the keys that belong to the search (text, Backspace while searching, Esc while searching); true
    /// when the key was used.
    bool KeyPress(const QKeyEvent& aEvent);
    /// Ends the search and hides its text.
    void Clear();

    const QString& Text() const { return FText; }
    QLabel* Label() const { return FLabel; }

private:
    void Search();
    void ShowText(bool aFound);

    QTableView* FView;
    int FColumn;
    QString FText;
    QLabel* FLabel;
    QTimer FPause;
};

}  // namespace Ledgerwick
