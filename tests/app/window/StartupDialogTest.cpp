/*
 * Tests the start-up dialog in two ways: built directly and inspected without being shown, or
 * opened through ShowStartupPrompt while an action queued beforehand works it from inside its
 * modal loop. The action has to be queued before the blocking call, since nothing after that call
 * runs until the dialog is closed. The last test puts the elevation logic on top, with services
 * that record what they are asked to do.
 */
#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "app/window/Appearance.h"
#include "app/window/StartupDialog.h"
#include "elevation/Ledgerwick.Elevation.h"
#include "platform/StockIcon.h"

using namespace Ledgerwick;

// Lets the enum travel in a QVariant, which the choice column of results_data and its QFETCH in
// results need.
Q_DECLARE_METATYPE(Ledgerwick::TStartupChoice)

namespace {

/// Runs aAction on the start-up dialog once it is up, from inside its modal loop.
void WhenShown(std::function<void(TStartupDialog&)> aAction)
{
    // A zero timer fires once an event loop runs, so the action waits for the loop of the dialog
    // that the caller opens next. The lambda holds its own copy of aAction because WhenShown has
    // returned by then.
    QTimer::singleShot(0, [aAction] {
        auto* dialog = dynamic_cast<TStartupDialog*>(QApplication::activeModalWidget());
        // Fatal rather than a failed check: a modal loop may be waiting for this very action to
        // close it, and the run would hang.
        if (dialog == nullptr)
            qFatal("the start-up dialog is not shown");
        aAction(*dialog);
    });
}

// The box stretches across the dialog; its box and caption sit at its left end.
void TickVerification(TStartupDialog& aDialog)
{
    // A check box reacts to clicks on its box and caption, not on the empty space beside them. The
    // default click position, the widget's centre, could miss both, so the click goes 6 pixels in
    // from the left at half height.
    QCheckBox* box = aDialog.Verification();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

}  // namespace

// QTest finds the private slots by name: initTestCase runs once before the tests, and results_data
// fills the table from which results runs once per row.
class StartupDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyAppearance(*qApp); }

    void textsAndButtons()
    {
        TStartupDialog dialog(StartupPromptContent(true));
        QCOMPARE(dialog.parentWidget(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Ledgerwick"));
        QCOMPARE(dialog.findChild<QLabel*>("lblMainInstruction")->text(),
                 QStringLiteral("Start with administrator rights?"));
        QCOMPARE(
            dialog.findChild<QLabel*>("lblContent")->text(),
            QStringLiteral("RAD Studio is usually installed below \"Program Files\". Writing the anchor SBOMs into "
                           "its source folders requires administrator rights.\n\nWithout elevation the libraries "
                           "can be scanned and existing SBOMs can be validated, but generating them will fail "
                           "with \"access denied\"."));
        // The indexes rest on the order of the links among the dialog's children. Other tests pick
        // a link by the same index, so a reordering has to be followed there too.
        const QList<QCommandLinkButton*> links = dialog.findChildren<QCommandLinkButton*>();
        QCOMPARE(links.size(), 3);
        QCOMPARE(links[0]->text(), QStringLiteral("Restart as administrator"));
        QCOMPARE(links[0]->description(), QStringLiteral("Asks for consent once and restarts this session elevated."));
        QCOMPARE(links[1]->text(), QStringLiteral("Always start as administrator"));
        QCOMPARE(links[1]->description(),
                 QStringLiteral("Restarts elevated now and marks this executable so Windows elevates it on every "
                                "start. Can be undone in the application."));
        QCOMPARE(links[2]->text(), QStringLiteral("Continue without administrator rights"));
        QCOMPARE(links[2]->description(),
                 QStringLiteral("Scanning and validating stay available; generating SBOMs does not."));
        QVERIFY(links[0]->isDefault());
        QVERIFY(!links[1]->isDefault() && !links[2]->isDefault());
        QCOMPARE(dialog.Verification()->text(), QStringLiteral("Do not ask again"));
        QVERIFY(!dialog.Verification()->isChecked());
    }

#ifdef _WIN32
    // The system's stock shield, on the two links whose choice asks for administrator rights.
    void shieldsOnTheLinksThatElevate()
    {
        // The default argument is used on purpose: the three links expected below show that on
        // Windows it includes the link that sets the mark.
        TStartupDialog dialog(StartupPromptContent());
        const QList<QCommandLinkButton*> links = dialog.findChildren<QCommandLinkButton*>();
        QCOMPARE(links.size(), 3);
        const TIconPixels stock = StockShieldIcon();
        QVERIFY(stock.Width > 0 && stock.Height > 0);
        const QIcon shield = links[0]->icon();
        QVERIFY(!shield.isNull());
        // Equal cache keys mean that both links hold the same icon data, not two icons that merely
        // look alike.
        QCOMPARE(links[1]->icon().cacheKey(), shield.cacheKey());
        QVERIFY(links[2]->icon().cacheKey() != shield.cacheKey());
    }
#endif

    // The icon the build rendered from the drawing, at its smallest and largest size, is every window's.
    void applicationIcon()
    {
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(256, 256)));
        TStartupDialog dialog(StartupPromptContent());
        QVERIFY(!dialog.windowIcon().isNull());
    }

    // Without the mark the middle link is gone, so the link for continuing moves from index 2 to
    // index 1. The content is compared by its first paragraph alone.
    void textsWhereNothingReadsTheMark()
    {
        TStartupDialog dialog(StartupPromptContent(false));
        QCOMPARE(dialog.findChild<QLabel*>("lblMainInstruction")->text(),
                 QStringLiteral("Start with administrator (root) rights?"));
        QVERIFY(dialog.findChild<QLabel*>("lblContent")
                    ->text()
                    .startsWith(QStringLiteral("Writing the anchor SBOMs into the source folders of the installation "
                                               "folder usually requires administrator (root) rights.\n\n")));
        const QList<QCommandLinkButton*> links = dialog.findChildren<QCommandLinkButton*>();
        QCOMPARE(links.size(), 2);
        QCOMPARE(links[0]->text(), QStringLiteral("Restart as administrator (root)"));
        QCOMPARE(links[1]->text(), QStringLiteral("Continue without administrator (root) rights"));
        QVERIFY(links[0]->isDefault());
        for (const QCommandLinkButton* link : links)
            QVERIFY(!link->description().contains(QStringLiteral("Windows")));
    }

    // Each row is one way to leave the dialog; a link of 0 or more is an index into its links. For
    // "Esc, ticked" the values are -1, true and scCancel: results ticks the box, presses Escape
    // and expects scCancel with Verified still true.
    void results_data()
    {
        QTest::addColumn<int>("link");  // -1: Esc, -2: the close button
        QTest::addColumn<bool>("tick");
        QTest::addColumn<TStartupChoice>("choice");
        QTest::newRow("restart") << 0 << false << TStartupChoice::scRestart;
        QTest::newRow("always, ticked") << 1 << true << TStartupChoice::scAlwaysAdmin;
        QTest::newRow("continue") << 2 << false << TStartupChoice::scContinue;
        QTest::newRow("Esc") << -1 << false << TStartupChoice::scCancel;
        QTest::newRow("Esc, ticked") << -1 << true << TStartupChoice::scCancel;
        QTest::newRow("close button") << -2 << false << TStartupChoice::scCancel;
    }

    void results()
    {
        QFETCH(int, link);
        QFETCH(bool, tick);
        QFETCH(TStartupChoice, choice);
        // The tick has to come before the click or key, which closes the dialog.
        WhenShown([link, tick](TStartupDialog& aDialog) {
            if (tick)
                TickVerification(aDialog);
            if (link >= 0)
                QTest::mouseClick(aDialog.findChildren<QCommandLinkButton*>()[link], Qt::LeftButton);
            else if (link == -1)
                QTest::keyClick(&aDialog, Qt::Key_Escape);
            else
                aDialog.close();
        });
        const TStartupPromptResult result = ShowStartupPrompt(StartupPromptContent(true));
        QVERIFY(result.Shown);
        QCOMPARE(result.Choice, choice);
        QCOMPARE(result.Verified, tick);
    }

    // The key goes to the dialog itself and not to a link, so the dialog has to pass it on to its
    // default button.
    void enterTakesTheDefaultLink()
    {
        WhenShown([](TStartupDialog& aDialog) { QTest::keyClick(&aDialog, Qt::Key_Return); });
        QCOMPARE(ShowStartupPrompt(StartupPromptContent(true)).Choice, TStartupChoice::scRestart);
    }

    // Cancelling with the tick set returns true and changes just the setting for asking. Choosing
    // the second link sets the mark, then restarts, and returns false.
    void notAskingAgainAndCancellingStartsUnelevated()
    {
        std::vector<std::string> calls;
        TStartupServices services;
        services.IsElevated = [] { return false; };
        services.RestartElevated = [&calls] {
            calls.push_back("restart");
            return true;
        };
        services.SetAlwaysRunAsAdmin = [&calls](bool) { calls.push_back("mark"); };
        // Stays true even after "ask no more" was recorded, since the fakes store nothing; this is
        // why the second pass gets a prompt again.
        services.AskElevationOnStartup = [] { return true; };
        services.SetAskElevationOnStartup = [&calls](bool aValue) { calls.push_back(aValue ? "ask" : "ask no more"); };
        // The prompt as on Windows, where it offers the mark.
        services.ShowPrompt = [](const TStartupPromptContent&) {
            return ShowStartupPrompt(StartupPromptContent(true));
        };
        WhenShown([](TStartupDialog& aDialog) {
            TickVerification(aDialog);
            QTest::keyClick(&aDialog, Qt::Key_Escape);
        });
        QVERIFY(TElevation::EnsureStartupElevation({}, services));
        QCOMPARE(calls, std::vector<std::string>{"ask no more"});

        calls.clear();
        WhenShown([](TStartupDialog& aDialog) {
            QTest::mouseClick(aDialog.findChildren<QCommandLinkButton*>()[1], Qt::LeftButton);
        });
        QVERIFY(!TElevation::EnsureStartupElevation({}, services));
        // The comparison covers the order as well: mark first, then restart. The extra parentheses
        // keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(calls, (std::vector<std::string>{"mark", "restart"}));
    }
};

// Creates the QApplication that qApp stands for in initTestCase. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(StartupDialogTest)
#include "StartupDialogTest.moc"
