#include <QApplication>
#include <QMessageBox>

#include "app/Ledgerwick.AppSettings.h"
#include "app/window/Appearance.h"
#include "app/window/ProgramAnswer.h"
#include "app/window/ProgramStart.h"
#include "app/window/QtText.h"
#include "app/window/StartupDialog.h"
#include "app/window/form.Main.h"
#include "elevation/StartupPrompt.h"
#include "platform/StartingConsole.h"

using namespace Ledgerwick;

int main(int argc, char* argv[])
{
    // Before Qt, which aborts without a display and would answer --help with its own options.
    if (const std::optional<TProgramAnswer> answer =
            AnswerWithoutWindow(std::vector<std::string>(argv + 1, argv + argc))) {
        if (WriteToStartingConsole(answer->Text, answer->ToError))
            return answer->ExitCode;
        // Started without a console, as from the desktop on Windows: the text is shown instead.
        QApplication application(argc, argv);
        QMessageBox::information(nullptr, QStringLiteral("Ledgerwick"), ToQ(answer->Text).trimmed());
        return answer->ExitCode;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledgerwick"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ledgerwick"));
    // The desktop entry that cmake --install puts beside the icon, by which a desktop finds both.
    QApplication::setDesktopFileName(QStringLiteral("ledgerwick"));
    ApplyAppearance(application);

    // Qt has taken its own options out of the command line by now; the program's name is not a parameter.
    std::vector<std::string> parameters;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        parameters.push_back(arguments[i].toStdString());

    // The prompt stays on the screen while a restart it started waits for the authentication.
    TStartupPrompt prompt;
    TStartupServices services = TStartupServices::Standard();
    services.AskElevationOnStartup = &TAppSettings::AskElevationOnStartup;
    services.SetAskElevationOnStartup = &TAppSettings::SetAskElevationOnStartup;
    services.ShowPrompt = [&prompt](const TStartupPromptContent& aContent) { return prompt.Ask(aContent); };
    const TProgramStart start =
        StartProgram(parameters, services, [&prompt] { return prompt.AwaitRestart(BeginElevatedRestart()); });
    if (!start.GoOn)
        return 0;

    TWindowServices windowServices = TWindowServices::Standard();
    windowServices.StartupWarnings = start.Warnings;
    TfrmMain form(windowServices);
    form.show();
    return QApplication::exec();
}
