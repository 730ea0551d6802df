#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/window/RestartWait.h"
#include "elevation/StartupPrompt.h"

class QCheckBox;
class QCommandLinkButton;
class QLabel;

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

    /// Called instead of closing the dialog when a link that restarts is pressed; unset, every link closes it.
    void SetRestartChosen(std::function<void()> aRestartChosen) { FRestartChosen = std::move(aRestartChosen); }
    /// Shows that the restart waits for the authentication: the links and the check box disabled, a line below
    /// them saying so. Esc and the close button still close the dialog.
    void ShowWaiting();

private:
    std::vector<std::pair<TStartupChoice, QCommandLinkButton*>> FLinks;
    QCheckBox* FVerification;
    QLabel* FWaiting;
    std::function<void()> FRestartChosen;
    TStartupChoice FChoice = TStartupChoice::scCancel;
};

/// Shows the dialog modally and waits for the user.
TStartupPromptResult ShowStartupPrompt(const TStartupPromptContent& aContent);

/// The start-up prompt of one start-up decision. Ask shows it and waits for the user; a choice that restarts
/// leaves it on the screen, so that AwaitRestart then waits for the authentication in it. The dialog goes after
/// the wait, or with the object.
class TStartupPrompt {
public:
    TStartupPrompt();
    ~TStartupPrompt();
    TStartupPrompt(const TStartupPrompt&) = delete;
    TStartupPrompt& operator=(const TStartupPrompt&) = delete;

    TStartupPromptResult Ask(const TStartupPromptContent& aContent);
    /// The restart's outcome, or nothing when the dialog was closed during the wait.
    std::optional<TRestartOutcome> AwaitRestart(TRestartPoll aPoll);
    /// The dialog while it is shown, else null.
    TStartupDialog* Dialog() const { return FDialog.get(); }

private:
    std::unique_ptr<TStartupDialog> FDialog;
};

}  // namespace Ledgerwick
