// ledgerwick-path add|remove FOLDER: puts the folder on the machine's PATH or takes it off again, for the
// installer, whose own strings end at 1,024 characters while a PATH may be far longer. Exit status 0 when the
// PATH holds what was asked (also when nothing had to change), 1 when it could not be read or written, 2 for a
// wrong command line.
#include <iostream>
#include <string>
#include <vector>

#include "delivery/PathList.h"
#include "platform/CommandLine.h"
#include "platform/Exceptions.h"
#include "platform/MachinePath.h"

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
            std::cout << folder << (command == "add" ? " is on the PATH already\n" : " is not on the PATH\n");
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
