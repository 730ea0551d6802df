// ledgerwick-path add|remove FOLDER: puts the folder on the machine's PATH or takes it off again, for the
// installer, whose own strings end at 1,024 characters while a PATH may be far longer. Exit status 0 when the
// PATH holds what was asked (for remove also when the folder was not on it), 3 when add found the folder on the
// PATH already, 1 when it could not be read or written, 2 for a wrong command line. The installer tells 0 from 3
// so that the uninstaller takes off only an entry the installation itself put there.
#include <iostream>
#include <string>
#include <vector>

#include "delivery/PathList.h"
#include "platform/CommandLine.h"
#include "platform/Exceptions.h"
#include "platform/MachinePath.h"

namespace {

constexpr int KAlreadyOnPath = 3;

}

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = Ledgerwick::CommandLineArguments(argc, argv);
    const std::string command = arguments.size() == 3 ? arguments[1] : std::string();
    if (command != "add" && command != "remove") {
        std::cerr << "usage: ledgerwick-path add|remove FOLDER\n";
        return 2;
    }
    const std::string& folder = arguments[2];
    try {
        Ledgerwick::TMachinePath path = Ledgerwick::ReadMachinePath();
        const std::string changed = command == "add" ? Ledgerwick::AddPathEntry(path.Text, folder)
                                                     : Ledgerwick::RemovePathEntry(path.Text, folder);
        if (changed == path.Text) {
            if (command == "add") {
                std::cout << folder << " is on the PATH already\n";
                return KAlreadyOnPath;
            }
            std::cout << folder << " is not on the PATH\n";
            return 0;
        }
        path.Text = changed;
        Ledgerwick::WriteMachinePath(path);
        std::cout << (command == "add" ? "Added " : "Removed ") << folder
                  << (command == "add" ? " to the PATH\n" : " from the PATH\n");
    } catch (const std::exception& error) {
        std::cerr << "ledgerwick-path: " << Ledgerwick::ErrorMessage(error) << '\n';
        return 1;
    }
    return 0;
}
