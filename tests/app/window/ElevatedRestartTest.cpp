#include <QPushButton>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include "app/window/Appearance.h"
#include "app/window/LogModel.h"
#include "app/window/ProgramStart.h"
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

    // PATH is replaced, not extended, so a pkexec installed on the machine can't be found and no
    // real prompt comes up. For the same reason the scripts call mv and env by their full paths.
    TPkexecSandbox()
    {
        Environment.Set("PATH", Bin);
        Sandbox.Services.RestartElevated = [] { return TElevation::StartElevatedCopy(); };
    }
    // Without the execute bit the lookup's result could not be started. A failed QCOMPARE leaves
    // only this helper; the calling test is marked as failed but goes on.
    void InstallPkexec(const std::string& aBody) const
    {
        const std::string script = Sandbox.Dir().Write("bin/pkexec", "#!/bin/sh\n" + aBody);
        QCOMPARE(::chmod(script.c_str(), 0755), 0);
    }
    /// Records its arguments, then clears the environment as pkexec does, names the asking user (or another one)
    /// in PKEXEC_UID and starts the stand-in of the program with the arguments that follow the program's path.
    void InstallStartingPkexec(bool aAsAnotherUser) const
    {
        // One above the own user id is enough to differ from the owner of the settings file: 1000
        // becomes 1001.
        const std::string user = aAsAnotherUser ? std::to_string(::getuid() + 1) : std::to_string(::getuid());
        InstallPkexec("printf '%s\\n' \"$@\" > '" + Sandbox.Dir() / "record.part" + "'\n" + "/bin/mv '" +
                      Sandbox.Dir() / "record.part" + "' '" + Sandbox.Dir() / "record.txt" + "'\n" +
                      "shift\nexec /usr/bin/env -i PKEXEC_UID=" + user +
                      " '" LEDGERWICK_ELEVATED_STAND_IN "' \"$@\"\n");
    }
};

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
        // RestartElevated is left as Standard() sets it, so the start really runs the script above
        // and meets its exit code 126.
        TStartupServices services = TStartupServices::Standard();
        services.IsElevated = [] { return false; };
        services.AskElevationOnStartup = [] { return true; };
        services.SetAskElevationOnStartup = [](bool) {};
        // The prompt closed with its default, as Enter does.
        services.ShowPrompt = [](const TStartupPromptContent& aContent) {
            return TStartupPromptResult{true, aContent.Default, false};
        };
        const TProgramStart start = StartProgram({}, services);
        // A failed restart must not end the program: this instance goes on and carries the failure
        // along as warnings.
        QVERIFY(start.GoOn);
        world.Sandbox.Services.StartupWarnings = start.Warnings;
        const auto form = world.Sandbox.ShowWindow();
        const std::vector<std::string> lines = LogLines(*form);
        // Keeps begin() + 2 below from running past the end of a shorter log.
        QVERIFY(lines.size() >= 2);
        QCOMPARE(std::vector<std::string>(lines.begin(), lines.begin() + 2),
                 (std::vector<std::string>{Declined, "Warning||The authentication was dismissed."}));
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
