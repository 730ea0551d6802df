#pragma once

#include <QDialog>
#include <vector>

#include "elevation/StartupPrompt.h"

class QCheckBox;
class QCommandLinkButton;

namespace Ledgerwick {

/// The start-up question whether to run with administrator rights: a main instruction, the explanation, one
/// command link per choice and the check box "Do not ask again". It has no owner; Esc and the close button
/// cancel it.
class TStartupDialog : public QDialog {
public:
    explicit TStartupDialog(const TStartupPromptContent& aContent);

    /// How the dialog was closed; the choice is the cancel value until a command link is pressed.
    TStartupPromptResult Result() const;
    QCommandLinkButton* Link(TStartupChoice aChoice) const;
    QCheckBox* Verification() const { return FVerification; }

private:
    std::vector<std::pair<TStartupChoice, QCommandLinkButton*>> FLinks;
    QCheckBox* FVerification;
    TStartupChoice FChoice = TStartupChoice::scCancel;
};

/// Shows the dialog modally and waits for the user.
TStartupPromptResult ShowStartupPrompt(const TStartupPromptContent& aContent);

}  // namespace Ledgerwick
