/*
 * Drives the main window through its buttons, its root field and its log calls, then checks the
 * log, the clipboard, the settings and the modal boxes. Each test of the window builds its own
 * sandbox and its own window. A root that is to be scanned at start-up and any replaced service
 * are set before the window is shown, because showing it with a saved root already fills the log.
 * Results are mostly read back from the newest entries of the log model, counted from the end.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "app/LogColoring.h"
#include "app/window/Appearance.h"
#include "app/window/ButtonEdit.h"
#include "app/window/CellFontDelegate.h"
#include "app/window/LogModel.h"
#include "app/window/form.Main.h"
#include "platform/Exceptions.h"
#include "tests/app/window/ModalAnswer.h"
#include "tests/app/window/WindowSandbox.h"

using namespace Ledgerwick;
using Testing::TWindowSandbox;

namespace {

/// The last entry of the log, or with aBack the one that many before it.
const TLogEntry& Last(const TfrmMain& aForm, std::size_t aBack = 0)
{
    // The index is unsigned, so the log must hold more than aBack entries. With 5 entries and
    // aBack 2 this reads index 2.
    const TLogList& entries = aForm.LogModel().Entries();
    return entries[entries.Count() - 1 - aBack];
}

// A verbose scan of the sample ends with its summary and the warning for the sample's own, outdated SBOM.
const std::string SoapOutdated = "SBOM outdated: description: (none) -> Embarcadero SOAP Run-Time";
// The sample's folder "Sample Tools" has no row in its catalog; the scan says so after its outdated SBOMs.
const std::string SampleToolsGuess = "Not in the catalog - described as a RAD Studio library; to be added to the "
                                     "catalog, or marked external, if it comes from another vendor";

// The button is looked up by object name. Its click() runs directly connected slots before it
// returns, so a test can read the log on its next line; on a disabled button it does nothing.
void Click(const TfrmMain& aForm, const char* aButton)
{
    aForm.findChild<QPushButton*>(QString::fromLatin1(aButton))->click();
}

// Replaces only the text of the field. The tests click btnScan afterwards to have the new root
// scanned.
void SetRoot(const TfrmMain& aForm, const std::string& aRoot)
{
    aForm.findChild<TButtonEdit*>("edtStudioRoot")->setText(QString::fromStdString(aRoot));
}

}  // namespace

class LogPaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyAppearance(*qApp); }

    void generateAndValidateWriteTheirSummaries()
    {
        TWindowSandbox sandbox;
        // With a saved root the window scans on its own at start-up, so the log has the scan's
        // three closing entries before any button is clicked.
        sandbox.SetSetting("StudioRoot", sandbox.SampleRoot());
        const auto form = sandbox.ShowWindow();
        QCOMPARE(Last(*form, 2).Message, std::string("Scan complete: 8 folders, 1 with SBOM, 1 external vendor."));
        QCOMPARE(Last(*form, 1).Message, SoapOutdated);
        QCOMPARE(Last(*form).Item, std::string("Sample Tools"));
        QCOMPARE(Last(*form).Message, SampleToolsGuess);

        Click(*form, "btnGenerate");
        QCOMPARE(Last(*form).Level, TLogLevel::llOk);
        // The 6 created and the 1 skipped SBOM make up the 7 files that the validation below
        // checks.
        QCOMPARE(Last(*form).Message, std::string("Done: 6 created, 1 skipped, 0 errors, 0 failed validation."));
        Click(*form, "btnValidate");
        QCOMPARE(Last(*form).Level, TLogLevel::llOk);
        QCOMPARE(Last(*form).Message, std::string("Validation done: 7 file(s) checked, 0 with findings."));
        // Null means that every override cursor set during the runs was restored again.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void copyGivesEveryEntryAsATabbedLine()
    {
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        Click(*form, "btnClearLog");
        QCOMPARE(form->LogModel().rowCount(), 0);
        // Old text in the clipboard makes the copy of an empty log visible: it must replace the
        // text with nothing, not leave it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        Click(*form, "btnCopyLog");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        form->Log(TLogLevel::llOk, "first");
        form->LogItem(TLogLevel::llError, "vcl", "    error: $ - bad");
        Click(*form, "btnCopyLog");
        const TLogList& entries = form->LogModel().Entries();
        // The times come from the entries themselves because they depend on the clock. An entry
        // without an item keeps its empty field as two tabs in a row, leading blanks of a message
        // survive, and the last line ends with a line break too.
        const std::string expected =
            entries[0].Time + "\tOK\t\tfirst\r\n" + entries[1].Time + "\tError\tvcl\t    error: $ - bad\r\n";
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), expected);
    }

    void theNewestEntryIsScrolledIntoView()
    {
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        auto* log = form->findChild<QTableView*>("tvLog");
        // Sixty rows are far more than the log pane can show at once, so the view has to scroll.
        for (int i = 0; i < 60; ++i)
            form->Log(TLogLevel::llInfo, "line " + std::to_string(i));
        QCOMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
        // The rectangle is in viewport coordinates. It must lie wholly inside, so a newest row
        // that is cut off at the bottom fails.
        const QRect newest = log->visualRect(log->model()->index(log->model()->rowCount() - 1, 0));
        QVERIFY(log->viewport()->rect().contains(newest));
    }

    void levelsColourTheRowAndEmboldenTheLevel()
    {
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        auto* log = form->findChild<QTableView*>("tvLog");
        Click(*form, "btnClearLog");
        form->Log(TLogLevel::llInfo, "info");
        form->Log(TLogLevel::llWarning, "warning");
        // Asks the delegate for the style of one cell without painting it. The option starts with
        // the viewport's palette and font, so what differs afterwards was set by the delegate.
        const auto drawn = [&](int aRow, TLogColumn aColumn) {
            QStyleOptionViewItem option;
            option.initFrom(log->viewport());
            option.widget = log;
            form->LogDelegate().initStyleOption(&option, log->model()->index(aRow, static_cast<int>(aColumn)));
            return option;
        };
        const QColor text = log->palette().color(QPalette::Text);
        // The log was cleared, so row 0 is the info entry, which keeps the plain text colour, and
        // row 1 the warning.
        QCOMPARE(drawn(0, TLogColumn::lcMessage).palette.color(QPalette::Text), text);
        QVERIFY(!drawn(0, TLogColumn::lcLevel).font.bold());
        QCOMPARE(drawn(1, TLogColumn::lcMessage).palette.color(QPalette::Text), QColor(240, 185, 95));
        QVERIFY(drawn(1, TLogColumn::lcLevel).font.bold());
        QVERIFY(!drawn(1, TLogColumn::lcItem).font.bold());
        const QColor base = log->palette().color(QPalette::Base);
        // The time is dimmed to 65 parts text and 35 parts base per channel, in whole numbers:
        // text 200 on base 40 gives (13000 + 1400) / 100 = 144.
        QCOMPARE(drawn(1, TLogColumn::lcTime).palette.color(QPalette::Text),
                 QColor((text.red() * 65 + base.red() * 35) / 100, (text.green() * 65 + base.green() * 35) / 100,
                        (text.blue() * 65 + base.blue() * 35) / 100));
        QVERIFY(log->isColumnHidden(static_cast<int>(TLogColumn::lcLevelValue)));
    }

    void studioRootIsStoredAfterASuccessfulScanOnly()
    {
        TWindowSandbox sandbox;
        const std::string root = sandbox.SampleRoot();
        const auto form = sandbox.ShowWindow();

        // A root without a source folder fails without a box.
        SetRoot(*form, sandbox.Dir().MakeDir("empty"));
        Click(*form, "btnScan");
        QCOMPARE(Last(*form).Level, TLogLevel::llError);
        QVERIFY(Last(*form).Message.starts_with("Scan failed: "));
        QCOMPARE(sandbox.Setting("StudioRoot"), std::string("<none>"));

        // A root whose catalog is missing fails with the warning box, which keeps the hourglass up.
        const std::string bare = sandbox.Dir().MakeDir("bare/source/rtl");
        SetRoot(*form, sandbox.Dir() / "bare");
        {
            // The answer object has to exist before the click, because the box opens while the
            // click is still running.
            Testing::TModalAnswer answer;
            Click(*form, "btnScan");
            QCOMPARE(answer.Texts.size(), 1);
            QCOMPARE(answer.Busy, QList<bool>{true});
            // The box shows the same text as the log entry, without the prefix "Scan failed: ".
            QCOMPARE("Scan failed: " + answer.Texts[0].toStdString(), Last(*form).Message);
        }
        QCOMPARE(sandbox.Setting("StudioRoot"), std::string("<none>"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The blanks around the root are cut off before it is scanned and stored, as the last
        // check of this test shows.
        SetRoot(*form, "  " + root + "  ");
        Click(*form, "btnScan");
        QCOMPARE(Last(*form, 2).Level, TLogLevel::llOk);
        QCOMPARE(Last(*form, 1).Message, SoapOutdated);
        QCOMPARE(Last(*form).Message, SampleToolsGuess);
        QCOMPARE(sandbox.Setting("StudioRoot"), root);
    }

    void failedWritesWithoutRightsOfferTheRestart()
    {
        TWindowSandbox sandbox;
        sandbox.SetSetting("StudioRoot", sandbox.SampleRoot());
        // Getting the writer succeeds; each single write then throws. All those failures together
        // must lead to one question, not one for each file.
        sandbox.Services.Core.CreateWriter = [](const TInstallation&) -> TSbomWrite {
            return [](const TRadLib& aLib) -> std::string {
                throw EFCreateError("Cannot create file \"" + aLib.TargetSbomFile() + "\". Access is denied");
            };
        };
        const auto form = sandbox.ShowWindow();
        Testing::TModalAnswer answer(QMessageBox::Yes);
        Click(*form, "btnGenerate");
        QCOMPARE(answer.Texts,
                 QStringList{"Some files could not be written (access denied).\nRestart the application as "
                             "administrator?"});
        // Unlike the box of a failed scan, this question comes after the hourglass has gone.
        QCOMPARE(answer.Busy, QList<bool>{false});
        // Yes was answered, but the sandbox's own restart service does not succeed, so the window
        // stays open and says so.
        QCOMPARE(Last(*form).Message,
                 std::string("Elevated restart was declined or failed - continuing without administrator rights."));
        QVERIFY(form->isVisible());
    }
};

// Supplies main() with the application object. The moc output is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(LogPaneTest)
#include "LogPaneTest.moc"
