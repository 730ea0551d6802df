#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include "app/window/Appearance.h"
#include "app/window/LogModel.h"
#include "app/window/ProgramStart.h"
#include "app/window/StartupDialog.h"
#include "app/window/form.Main.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Registry.h"
#include "tests/app/window/WindowSandbox.h"
#include "tests/fixtures/Environment.h"

using namespace Ledgerwick;
using Testing::LogLines;
using Testing::TWindowSandbox;

namespace {

// The reason for the failure is expected as an entry of its own right after this one.
const std::string Declined = "Warning||Elevated restart was declined or failed - continuing without administrator "
                             "rights.";

/// A sandbox whose window restarts through the real pkexec lookup, on a PATH that holds only the test's pkexec.
struct TPkexecSandbox {
    // Members are initialised in this order and destroyed in reverse. Bin calls Sandbox.Dir(), so
    // Sandbox has to stay above it.
    TWindowSandbox Sandbox;
    Testing::TScopedEnvironment Environment;
    std::string Bin = Sandbox.Dir().MakeDir("bin");

    TPkexecSandbox()
    {
        Environment.Set("PATH", Bin);
        Sandbox.Services.RestartElevated = &BeginElevatedRestart;
    }
    void InstallPkexec(const std::string& aBody) const
    {
        const std::string script = Sandbox.Dir().Write("bin/pkexec", "#!/bin/sh\n" + aBody);
        QCOMPARE(::chmod(script.c_str(), 0755), 0);
    }
    /// Records its arguments, then clears the environment as pkexec does, names the asking user (or another one)
    /// in PKEXEC_UID and starts the stand-in of the program with the arguments that follow the program's path.
    /// With aAuthenticated, it first waits (up to a minute) until that file appears, as pkexec waits for the
    /// user to authenticate.
    void InstallStartingPkexec(bool aAsAnotherUser, const std::string& aAuthenticated = {}) const
    {
        const std::string user = aAsAnotherUser ? std::to_string(::getuid() + 1) : std::to_string(::getuid());
        const std::string wait = aAuthenticated.empty()
                                     ? std::string()
                                     : "i=0\nwhile [ ! -e '" + aAuthenticated +
                                           "' ] && [ $i -lt 600 ]; do /bin/sleep 0.1; i=$((i+1)); done\n";
        InstallPkexec("printf '%s\\n' \"$@\" > '" + Sandbox.Dir() / "record.part" + "'\n" + "/bin/mv '" +
                      Sandbox.Dir() / "record.part" + "' '" + Sandbox.Dir() / "record.txt" + "'\n" + wait +
                      "shift\nexec /usr/bin/env -i PKEXEC_UID=" + user +
                      " '" LEDGERWICK_ELEVATED_STAND_IN "' \"$@\"\n");
    }
    std::string AuthenticatedFile() const { return Sandbox.Dir() / "authenticated"; }
    void Authenticate() const { Sandbox.Dir().Write("authenticated", ""); }
};

/// Counts the paint events of the widgets it watches.
class TPaintCount : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

/// The program's start as its entry runs it, unelevated and asking, with the prompt given.
TProgramStart StartAtPrompt(TStartupPrompt& aPrompt)
{
    TStartupServices services = TStartupServices::Standard();
    services.IsElevated = [] { return false; };
    services.AskElevationOnStartup = [] { return true; };
    services.SetAskElevationOnStartup = [](bool) {};
    services.ShowPrompt = [&aPrompt](const TStartupPromptContent& aContent) { return aPrompt.Ask(aContent); };
    return StartProgram({}, services, [&aPrompt] { return aPrompt.AwaitRestart(BeginElevatedRestart()); });
}

}  // namespace

class ElevatedRestartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyAppearance(*qApp); }

    // An empty script column means that none is installed. 126 is the exit code pkexec uses for a
    // dismissed authentication.
    void theWindowStaysAndSaysWhy_data()
    {
        QTest::addColumn<QString>("pkexec");
        QTest::addColumn<QString>("reason");
        QTest::newRow("dismissed") << "exit 126\n"
                                   << "The authentication was dismissed.";
        QTest::newRow("missing") << QString() << "pkexec is not installed.";
    }

    void theWindowStaysAndSaysWhy()
    {
        QFETCH(QString, pkexec);
        QFETCH(QString, reason);
        TPkexecSandbox world;
        if (!pkexec.isEmpty())
            world.InstallPkexec(pkexec.toStdString());
        const auto form = world.Sandbox.ShowWindow();
        QTest::mouseClick(form->findChild<QPushButton*>("btnElevate"), Qt::LeftButton);
        QVERIFY(form->isVisible());
        const std::vector<std::string> lines = LogLines(*form);
        // Entries from before the click may precede these two, so the comparison starts from the
        // end of the log.
        QCOMPARE(std::vector<std::string>(lines.end() - 2, lines.end()),
                 (std::vector<std::string>{Declined, "Warning||" + reason.toStdString()}));
    }

    void aRestartAtStartUpThatFailsIsTheFirstLogEntry()
    {
        TPkexecSandbox world;
        world.InstallPkexec("exit 126\n");
        TStartupPrompt prompt;
        // The prompt closed with its default, as Enter does.
        QTimer::singleShot(0, [&prompt] { QTest::keyClick(prompt.Dialog(), Qt::Key_Return); });
        const TProgramStart start = StartAtPrompt(prompt);
        QVERIFY(start.GoOn);
        QVERIFY(prompt.Dialog() == nullptr);
        world.Sandbox.Services.StartupWarnings = start.Warnings;
        const auto form = world.Sandbox.ShowWindow();
        const std::vector<std::string> lines = LogLines(*form);
        QVERIFY(lines.size() >= 2);
        QCOMPARE(std::vector<std::string>(lines.begin(), lines.begin() + 2),
                 (std::vector<std::string>{Declined, "Warning||The authentication was dismissed."}));
    }

    // While pkexec asks, the window's event loop runs: timers fire, the window paints, and it says what it waits
    // for with every other control disabled; once the instance answers, the window closes.
    void theWindowWaitsForTheAuthenticationOnItsEventLoop()
    {
        TPkexecSandbox world;
        world.InstallStartingPkexec(false, world.AuthenticatedFile());
        const auto form = world.Sandbox.ShowWindow();
        QStringList enabled;
        QString waiting;
        TPaintCount paints;
        form->findChild<QLabel*>("lblElevation")->installEventFilter(&paints);
        int paintedWhileWaiting = 0;
        QTimer::singleShot(300, [&] {
            paintedWhileWaiting = paints.Count;
            for (const char* name : {"edtStudioRoot", "btnScan", "btnElevate", "grdLibs", "tvLog", "btnGenerate",
                                     "btnValidate", "btnCopyLog"}) {
                if (form->findChild<QWidget*>(name)->isEnabled())
                    enabled << name;
            }
            waiting = form->findChild<QLabel*>("lblElevation")->text();
            world.Authenticate();
        });
        QTest::mouseClick(form->findChild<QPushButton*>("btnElevate"), Qt::LeftButton);
        QCOMPARE(enabled, QStringList());
        QCOMPARE(waiting, QStringLiteral("Waiting for the authentication..."));
        QVERIFY(paintedWhileWaiting > 0);
        QVERIFY(!form->isVisible());
        QCOMPARE(Testing::AwaitRenamedFile(ExtractFileDir(RegistryStandInFile()) + "/instance.txt"),
                 std::string("go on: yes\nStudioRoot: \n"));
    }

    // Closed while pkexec still asks: the wait ends with nothing logged, and the instance that the
    // authentication then starts runs on its own.
    void closingTheWindowDuringTheWaitLetsTheRestartGo()
    {
        TPkexecSandbox world;
        world.InstallStartingPkexec(false, world.AuthenticatedFile());
        const auto form = world.Sandbox.ShowWindow();
        const std::size_t logged = LogLines(*form).size();
        QTimer::singleShot(300, [&form] { form->close(); });
        QTest::mouseClick(form->findChild<QPushButton*>("btnElevate"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(LogLines(*form).size(), logged);
        world.Authenticate();
        QCOMPARE(Testing::AwaitRenamedFile(ExtractFileDir(RegistryStandInFile()) + "/instance.txt"),
                 std::string("go on: yes\nStudioRoot: \n"));
    }

    // The start-up prompt stays up while pkexec asks, its links and check box disabled and a line saying that it
    // waits. Answered, the program ends for the elevated instance; closed, it ends too, and the instance that
    // comes later runs on its own.
    void thePromptWaitsForTheAuthentication_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("answered") << false;
        QTest::newRow("closed while waiting") << true;
    }

    void thePromptWaitsForTheAuthentication()
    {
        QFETCH(bool, closed);
        TPkexecSandbox world;
        world.InstallStartingPkexec(false, world.AuthenticatedFile());
        TStartupPrompt prompt;
        QStringList enabled;
        bool saysWaiting = false;
        QTimer::singleShot(
            0, [&prompt] { QTest::mouseClick(prompt.Dialog()->Link(TStartupChoice::scRestart), Qt::LeftButton); });
        QTimer::singleShot(300, [&] {
            TStartupDialog* dialog = prompt.Dialog();
            if (dialog == nullptr)
                return;
            for (auto* control : dialog->findChildren<QAbstractButton*>()) {
                if (control->isEnabled())
                    enabled << control->text();
            }
            saysWaiting = dialog->findChild<QLabel*>("lblWaiting")->isVisible();
            if (closed)
                dialog->close();
            else
                world.Authenticate();
        });
        const TProgramStart start = StartAtPrompt(prompt);
        QCOMPARE(enabled, QStringList());
        QVERIFY(saysWaiting);
        QVERIFY(!start.GoOn);
        QCOMPARE(start.Warnings, std::vector<std::string>{});
        QVERIFY(prompt.Dialog() == nullptr);
        if (closed)
            world.Authenticate();
        QCOMPARE(Testing::AwaitRenamedFile(ExtractFileDir(RegistryStandInFile()) + "/instance.txt"),
                 std::string("go on: yes\nStudioRoot: \n"));
    }

    void theStartedInstanceAnswersAndReadsTheSettingsItWasHanded()
    {
        TPkexecSandbox world;
        world.InstallStartingPkexec(false);
        world.Sandbox.SetSetting("StudioRoot", "/handed/over/37.0");
        const std::string settings = RegistryStandInFile();
        const auto form = world.Sandbox.ShowWindow();
        QTest::mouseClick(form->findChild<QPushButton*>("btnElevate"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(Testing::AwaitRenamedFile(world.Sandbox.Dir() / "record.txt"),
                 OwnExecutablePath() + "\n--settings\n" + settings + "\n");
        // The environment was cleared and the arguments name only the file, so the root can have
        // reached the new instance only through that file.
        QCOMPARE(Testing::AwaitRenamedFile(ExtractFileDir(settings) + "/instance.txt"),
                 std::string("go on: yes\nStudioRoot: /handed/over/37.0\n"));
    }

    // The refusal costs the new instance its settings, not its start: it goes on with an empty
    // StudioRoot and a warning. The window still closes, because the restart itself succeeded.
    void aSettingsFileOfAnotherUserIsNotTaken()
    {
        TPkexecSandbox world;
        world.InstallStartingPkexec(true);
        world.Sandbox.SetSetting("StudioRoot", "/handed/over/37.0");
        const std::string settings = RegistryStandInFile();
        const auto form = world.Sandbox.ShowWindow();
        QTest::mouseClick(form->findChild<QPushButton*>("btnElevate"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(Testing::AwaitRenamedFile(ExtractFileDir(settings) + "/instance.txt"),
                 "go on: yes\nStudioRoot: \nwarning: The settings file " + settings +
                     " is not used: it is no regular file of the user who asked for the restart.\n");
    }
};

QTEST_MAIN(ElevatedRestartTest)
#include "ElevatedRestartTest.moc"
