/*
 * Runs the steps between the command line and the window, in a fixed order: the handed-over
 * settings file, the elevation decision, then the confirmation of the start. A refused file and a
 * failed restart both add to the warnings of the same result.
 */
#include "app/window/ProgramStart.h"

#include "elevation/Ledgerwick.Elevation.h"
#include "platform/ElevatedStart.h"
#include "platform/Registry.h"

namespace Ledgerwick {

std::vector<std::string> RestartFailureLines(const std::string& aReason)
{
    std::vector<std::string> lines{
        "Elevated restart was declined or failed - continuing without administrator rights."};
    if (!aReason.empty())
        lines.push_back(aReason);
    return lines;
}

TProgramStart StartProgram(const std::vector<std::string>& aParameters, TStartupServices aServices,
                           TStartupRestart aRestart)
{
    TProgramStart start;
    // The bound leaves room for the file name, so a "--settings" in last place is passed over.
    // With "-noelevate --settings f" the match is at index 1 and the file is "f". Only the first
    // pair counts.
    for (std::size_t i = 0; i + 1 < aParameters.size(); ++i) {
        if (aParameters[i] != "--settings")
            continue;
        const std::string& file = aParameters[i + 1];
        // Running as root, the program must not take another user's file, or a link to one, for the settings it
        // reads and rewrites.
        if (FileBelongsToElevatingUser(file))
            UseRegistryStandInFile(file);
        else
            start.Warnings.push_back("The settings file " + file +
                                     " is not used: it is no regular file of the user who asked for the restart.");
        break;
    }
    // The lambda refers to start and aRestart, which live only as long as this call, so it must
    // not be kept beyond it.
    aServices.RestartElevated = [&start, &aRestart] {
        const std::optional<TRestartOutcome> outcome = aRestart();
        // Closed during the wait: reported like a started copy, so that this process does not go
        // on.
        if (!outcome)
            return true;
        if (!outcome->Started) {
            const std::vector<std::string> lines = RestartFailureLines(outcome->Reason);
            start.Warnings.insert(start.Warnings.end(), lines.begin(), lines.end());
        }
        return outcome->Started;
    };
    start.GoOn = TElevation::EnsureStartupElevation(aParameters, aServices);
    if (start.GoOn)
        ConfirmElevatedStart();
    return start;
}

}  // namespace Ledgerwick
