/*
 * Builds the start-up question and keeps it on the screen across two separate waits. Ask runs a
 * loop until a link is pressed or the dialog closes; after a restart choice the dialog stays open,
 * and AwaitRestart shows the waiting state in it while the restart is polled. FDialog carries the
 * dialog from the first call to the second, so Ask has to come first if the wait is to have a
 * window.
 */
#include "app/window/StartupDialog.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

#include "app/window/QtText.h"
#include "platform/StockIcon.h"

namespace Ledgerwick {

namespace {

QLabel* WrappedLabel(const QString& aText, QWidget* aParent)
{
    auto* label = new QLabel(aText, aParent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The system's own shield where it has one: the Fusion style of the dark look draws none, not even on Windows.
// Other styles than the Windows ones have none either; there the dialog goes without.
QIcon ShieldIcon(const QStyle& aStyle)
{
    const TIconPixels stock = StockShieldIcon();
    if (stock.Width > 0 && stock.Height > 0) {
        // QImage only refers to this buffer, at four bytes a pixel: an icon of 32 by 32 needs 4096
        // bytes. The copy below gives the picture its own pixels before stock goes out of scope.
        const QImage image(reinterpret_cast<const uchar*>(stock.Pixels.data()), stock.Width, stock.Height,
                           QImage::Format_ARGB32);
        return QIcon(QPixmap::fromImage(image.copy()));
    }
    return aStyle.standardIcon(QStyle::SP_VistaShield);
}

}  // namespace

TStartupDialog::TStartupDialog(const TStartupPromptContent& aContent)
    : QDialog(nullptr), FVerification(new QCheckBox(ToQ(aContent.VerificationText), this)),
      FWaiting(WrappedLabel(QStringLiteral("Waiting for the authentication..."), this))
{
    setObjectName("dlgStartup");
    setWindowTitle(ToQ(aContent.Title));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const QIcon shield = ShieldIcon(*style());

    auto* instruction = WrappedLabel(ToQ(aContent.MainInstruction), this);
    instruction->setObjectName("lblMainInstruction");
    QFont instructionFont = instruction->font();
    // The pixel size is -1 for a font set in points, and 18 is used then. Otherwise the text grows
    // by half, rounded down: 13 becomes 19.
    instructionFont.setPixelSize(instructionFont.pixelSize() > 0 ? instructionFont.pixelSize() * 3 / 2 : 18);
    instruction->setFont(instructionFont);
    auto* content = WrappedLabel(ToQ(aContent.Content).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    content->setObjectName("lblContent");

    auto* text = new QVBoxLayout;
    text->addWidget(instruction);
    text->addWidget(content);
    for (const TStartupCommandLink& link : aContent.Links) {
        auto* button = new QCommandLinkButton(ToQ(link.Caption), ToQ(link.Note), this);
        if (link.Shield && !shield.isNull())
            button->setIcon(shield);
        // Without this, Enter would press whichever link has the focus instead of the default link
        // set at the end.
        button->setAutoDefault(false);
        // Copied, because the handler runs long after the loop's reference to the link has ended.
        const TStartupChoice choice = link.Choice;
        connect(button, &QCommandLinkButton::clicked, this, [this, choice] {
            // Stored before either branch, since both end a wait after which Result() is read.
            FChoice = choice;
            if (FRestartChosen && (choice == TStartupChoice::scRestart || choice == TStartupChoice::scAlwaysAdmin))
                FRestartChosen();
            else
                accept();
        });
        text->addWidget(button);
        FLinks.emplace_back(choice, button);
    }
    text->addSpacing(6);
    text->addWidget(FVerification);
    FWaiting->setObjectName("lblWaiting");
    FWaiting->hide();
    text->addWidget(FWaiting);

    auto* top = new QHBoxLayout(this);
    if (!shield.isNull()) {
        auto* icon = new QLabel(this);
        icon->setObjectName("lblMainIcon");
        icon->setPixmap(shield.pixmap(32, 32));
        top->addWidget(icon, 0, Qt::AlignTop);
    }
    top->addLayout(text);
    setMinimumWidth(480);

    // Works only once the loop above has filled FLinks. A default that matches no link leaves the
    // dialog without a default button.
    if (QCommandLinkButton* byDefault = Link(aContent.Default)) {
        byDefault->setDefault(true);
        byDefault->setFocus();
    }
}

QCommandLinkButton* TStartupDialog::Link(TStartupChoice aChoice) const
{
    for (const auto& [choice, button] : FLinks) {
        if (choice == aChoice)
            return button;
    }
    return nullptr;
}

void TStartupDialog::ShowWaiting()
{
    for (const auto& [choice, button] : FLinks)
        button->setEnabled(false);
    FVerification->setEnabled(false);
    FWaiting->show();
    // The line needs room the dialog was not laid out with.
    adjustSize();
}

TStartupPromptResult TStartupDialog::Result() const
{
    // After Esc without a link pressed, the choice is scCancel, and the state of the check box is
    // reported all the same.
    return {true, FChoice, FVerification->isChecked()};
}

// No restart handler is set here, so the restart links close the dialog like the others and no
// waiting state is shown.
TStartupPromptResult ShowStartupPrompt(const TStartupPromptContent& aContent)
{
    TStartupDialog dialog(aContent);
    dialog.exec();
    return dialog.Result();
}

TStartupPrompt::TStartupPrompt() = default;
TStartupPrompt::~TStartupPrompt() = default;

TStartupPromptResult TStartupPrompt::Ask(const TStartupPromptContent& aContent)
{
    FDialog = std::make_unique<TStartupDialog>(aContent);
    QEventLoop loop;
    FDialog->SetRestartChosen([&loop] { loop.quit(); });
    // finished comes for accepted and rejected dialogs alike, so Esc ends the loop as well as a
    // link that closes the dialog.
    QObject::connect(FDialog.get(), &QDialog::finished, &loop, &QEventLoop::quit);
    FDialog->setWindowModality(Qt::ApplicationModal);
    FDialog->show();
    loop.exec();
    // Pressed again before the wait shows, a link must not end a loop that is gone.
    FDialog->SetRestartChosen([] {});
    // Read before the dialog may be destroyed below.
    const TStartupPromptResult result = FDialog->Result();
    // Still visible means that a restart link was pressed, and AwaitRestart will need the dialog.
    // In the other cases it is finished with.
    if (!FDialog->isVisible())
        FDialog.reset();
    return result;
}

std::optional<TRestartOutcome> TStartupPrompt::AwaitRestart(TRestartPoll aPoll)
{
    // Null when Ask was not called or its dialog has closed; the wait then runs without a window
    // that could end it early.
    TStartupDialog* dialog = FDialog.get();
    // The namespace is needed, since the member function of the same name hides the free one.
    const std::optional<TRestartOutcome> outcome = Ledgerwick::AwaitRestart(std::move(aPoll), dialog, [dialog] {
        if (dialog != nullptr)
            dialog->ShowWaiting();
    });
    // Dropped whatever the outcome, so a failed restart does not leave the prompt in front of the
    // main window.
    FDialog.reset();
    return outcome;
}

}  // namespace Ledgerwick
