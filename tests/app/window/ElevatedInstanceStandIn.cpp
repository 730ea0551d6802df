// Stands in for the window program as pkexec starts it: runs the program's start before the window and, in
// place of the window, reports what it found to "instance.txt" beside the settings file it was handed.
#include <filesystem>
#include <fstream>

#include "app/Ledgerwick.AppSettings.h"
#include "app/window/ProgramStart.h"
#include "platform/Path.h"

using namespace Ledgerwick;

int main(int argc, char* argv[])
{
    std::vector<std::string> parameters(argv + 1, argv + argc);
    std::string report;
    for (std::size_t i = 0; i + 1 < parameters.size(); ++i) {
        if (parameters[i] == "--settings")
            report = ExtractFileDir(parameters[i + 1]) + "/instance.txt";
    }
    if (report.empty())
        return 2;
    TStartupServices services;
    // Elevated, as pkexec would start it, so that no prompt comes up.
    services.IsElevated = [] { return true; };
    services.RestartElevated = [] { return false; };
    services.SetAlwaysRunAsAdmin = [](bool) {};
    services.AskElevationOnStartup = &TAppSettings::AskElevationOnStartup;
    services.SetAskElevationOnStartup = &TAppSettings::SetAskElevationOnStartup;
    services.ShowPrompt = [](const TStartupPromptContent&) { return TStartupPromptResult{}; };
    const TProgramStart start = StartProgram(parameters, services, [] { return std::optional<TRestartOutcome>(); });
    {
        std::ofstream out(report + ".part");
        out << "go on: " << (start.GoOn ? "yes" : "no") << "\nStudioRoot: " << TAppSettings::StudioRoot() << "\n";
        for (const std::string& warning : start.Warnings)
            out << "warning: " << warning << "\n";
    }
    std::filesystem::rename(report + ".part", report);
    return 0;
}
