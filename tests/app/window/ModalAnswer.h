#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

namespace Ledgerwick::Testing {

/// Answers the modal boxes that open while it lives: each gets the given button pressed, and its text is kept.
class TModalAnswer : public QObject {
public:
    explicit TModalAnswer(QMessageBox::StandardButton aButton = QMessageBox::Ok);

    QStringList Texts;
    /// Whether the busy cursor was up while each box was shown.
    QList<bool> Busy;

private:
    void Poll();

    QMessageBox::StandardButton FButton;
    QTimer FTimer;
};

}  // namespace Ledgerwick::Testing
