#pragma once

#include <QLineEdit>

class QToolButton;

namespace Ledgerwick {

/// A single-line edit with one ellipsis button inside its right end. The button follows the edit in the tab
/// order and is pressed with Space like any button.
class TButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TButtonEdit(QWidget* aParent = nullptr);

    QToolButton* Button() const { return FButton; }

signals:
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QToolButton* FButton;
};

}  // namespace Ledgerwick
