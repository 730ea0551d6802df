#include "elevation/Ledgerwick.Elevation.h"

#include "elevation/ManifestCheck.h"
#include "platform/ElevatedStart.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/ProcessToken.h"
#include "platform/Registry.h"
#include "platform/Resources.h"

namespace Ledgerwick {

bool TElevation::IsElevated()
{
    return ProcessIsElevated();
}

namespace {

std::string ReasonOf(TElevatedStart aOutcome)
{
    switch (aOutcome) {
    case TElevatedStart::esNotInstalled:
        return "pkexec is not installed.";
    case TElevatedStart::esDismissed:
        return "The authentication was dismissed.";
    case TElevatedStart::esNotAuthorised:
        return "The authentication failed or is not allowed for this program.";
    case TElevatedStart::esTimedOut:
        return "The authentication was not answered in time.";
    default:
        // The shell's consent prompt says nothing about why; pkexec's other ends do not either.
        return SystemEnforcesElevationMarks ? std::string() : "pkexec could not start the program.";
    }
}

}  // namespace

bool TElevation::RequiresAdministrator()
{
    static TManifestCheck check(OwnManifestBytes);
    return SystemEnforcesElevationMarks && check.RequiresAdministrator();
}

bool TElevation::RestartElevated(const std::vector<std::string>& aParameters)
{
    return StartElevatedCopy(aParameters).Started;
}

TRestartOutcome TElevation::StartElevatedCopy(const std::vector<std::string>& aParameters)
{
    const std::string executable = OwnExecutablePath();
    if (executable.empty())
        return {false, {}};
    std::vector<std::string> parameters;
    // pkexec clears the environment, which names the settings file off Windows; on Windows the elevated copy
    // reads the same user's registry and gets the parameters only.
    if (const std::string settings = RegistryStandInFile(); !SystemEnforcesElevationMarks && !settings.empty())
        parameters = {"--settings", settings};
    parameters.insert(parameters.end(), aParameters.begin(), aParameters.end());
    const TElevatedStart outcome = StartElevated(executable, parameters, ExtractFileDir(executable));
    if (outcome == TElevatedStart::esStarted)
        return {true, {}};
    return {false, ReasonOf(outcome)};
}

}  // namespace Ledgerwick
