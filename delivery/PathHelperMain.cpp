// The installer's helper, for what NSIS cannot do well by itself:
//   ledgerwick-path add|remove FOLDER: puts the folder on the machine's PATH or takes it off again; the
//     installer's own strings end at 1,024 characters while a PATH may be far longer. Exit status 0 when the
//     PATH holds what was asked (for remove also when the folder was not on it), 3 when add found the folder on
//     the PATH already. The installer tells 0 from 3 so that the uninstaller takes off only an entry the
//     installation itself put there.
//   ledgerwick-path running: names the running ledgerwick.exe and ledgerwick-cli.exe, one a line; exit status
//     0 when none runs, 4 when one does, so that the installer replaces no file of a running program.
//   ledgerwick-path uninstall: uninstalls the installation this helper belongs to and returns when it is gone
//     (the registered quiet uninstall); the exit status is the uninstaller's.
// Every command: 1 when something could not be read, written or started, 2 for a wrong command line.
#include <iostream>
#include <string>
#include <vector>

#include "delivery/PathList.h"
#include "platform/CommandLine.h"
#include "platform/Exceptions.h"
#include "platform/MachinePath.h"
#include "platform/RunningPrograms.h"
#include "platform/Uninstaller.h"

namespace {

constexpr int KAlreadyOnPath = 3;
constexpr int KProgramsRunning = 4;

int EditPath(const std::string& aCommand, const std::string& aFolder)
{
    Ledgerwick::TMachinePath path = Ledgerwick::ReadMachinePath();
    const bool add = aCommand == "add";
    const std::string changed =
        add ? Ledgerwick::AddPathEntry(path.Text, aFolder) : Ledgerwick::RemovePathEntry(path.Text, aFolder);
    if (changed == path.Text) {
        std::cout << aFolder << (add ? " is on the PATH already\n" : " is not on the PATH\n");
        return add ? KAlreadyOnPath : 0;
    }
    path.Text = changed;
    Ledgerwick::WriteMachinePath(path);
    std::cout << (add ? "Added " : "Removed ") << aFolder << (add ? " to the PATH\n" : " from the PATH\n");
    return 0;
}

int ListRunning()
{
    const std::vector<Ledgerwick::TRunningProgram> running =
        Ledgerwick::RunningProgramsNamed({"ledgerwick.exe", "ledgerwick-cli.exe"});
    for (const Ledgerwick::TRunningProgram& program : running)
        std::cout << program.Name << " (process " << program.ProcessId << ")\n";
    return running.empty() ? 0 : KProgramsRunning;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = Ledgerwick::CommandLineArguments(argc, argv);
    const std::string command = arguments.size() >= 2 ? arguments[1] : std::string();
    const bool editsPath = (command == "add" || command == "remove") && arguments.size() == 3;
    const bool standsAlone = (command == "running" || command == "uninstall") && arguments.size() == 2;
    if (!editsPath && !standsAlone) {
        std::cerr << "usage: ledgerwick-path add|remove FOLDER\n"
                     "       ledgerwick-path running|uninstall\n";
        return 2;
    }
    try {
        if (editsPath)
            return EditPath(command, arguments[2]);
        if (command == "running")
            return ListRunning();
        return static_cast<int>(Ledgerwick::UninstallOwnFolder());
    } catch (const std::exception& error) {
        std::cerr << "ledgerwick-path: " << Ledgerwick::ErrorMessage(error) << '\n';
        return 1;
    }
}
