/*
 * Turns the file arguments into the names used in the report, with the standard input under its
 * own name. Both conflicts are ruled out before a name is added, so Names is empty whenever Error
 * is set.
 */
#include "cli/ValidatedFiles.h"

#include <algorithm>

#include "cli/StdinDocument.h"

namespace Ledgerwick {

TValidatedFiles ValidatedFiles(const std::vector<std::string>& aArguments)
{
    TValidatedFiles files;
    const auto stdinCount = std::count(aArguments.begin(), aArguments.end(), StdinArgument);
    if (stdinCount > 1) {
        files.Error = "the standard input (-) can be read only once";
        return files;
    }
    files.ReadsStdin = stdinCount == 1;
    // Without "-" among the arguments, "<stdin>" is an ordinary file name and is accepted.
    if (files.ReadsStdin && std::count(aArguments.begin(), aArguments.end(), StdinName) != 0) {
        files.Error = std::string("the file \"") + StdinName +
                      "\" and the standard input (-) would have the same "
                      "name in the report - give the file as ./" +
                      StdinName;
        return files;
    }
    // Order and duplicates are kept: "a.json", "-" becomes "a.json", "<stdin>".
    for (const std::string& argument : aArguments)
        files.Names.push_back(argument == StdinArgument ? StdinName : argument);
    return files;
}

}  // namespace Ledgerwick
