#include "elevation/Ledgerwick.Elevation.h"

#include "elevation/ManifestCheck.h"
#include "platform/ElevatedStart.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/ProcessToken.h"
#include "platform/Registry.h"
#include "platform/Resources.h"
#include "platform/UserPath.h"
#include "registry/RegistryFile.h"

namespace Ledgerwick {

bool TElevation::IsElevated()
{
    return ProcessIsElevated();
}

namespace {

// The settings file handed to an elevated copy: absolute, since the copy starts in another folder, and made when
// it is not there yet (a first start writes no settings before the restart), since the copy takes only a file
// that exists and belongs to this user. A file that cannot be made is handed over all the same; the copy then
// says that it goes on without it.
std::string HandedSettingsFile()
{
    const std::string file = RegistryStandInFile();
    if (file.empty())
        return file;
    try {
        const std::string absolute = AbsolutePath(file);
        if (!FileExists(absolute))
            TRegistryDocument::Load(absolute).Save();
        return absolute;
    } catch (const Exception&) {
        return file;
    }
}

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

std::optional<TRestartOutcome> OutcomeOf(std::optional<TElevatedStart> aStart)
{
    if (!aStart)
        return std::nullopt;
    if (*aStart == TElevatedStart::esStarted)
        return TRestartOutcome{true, {}};
    return TRestartOutcome{false, ReasonOf(*aStart)};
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
    return TElevatedRestart(aParameters).Wait();
}

TElevatedRestart::TElevatedRestart(const std::vector<std::string>& aParameters)
{
    const std::string executable = OwnExecutablePath();
    if (executable.empty())
        return;
    std::vector<std::string> parameters;
    // pkexec clears the environment, which names the settings file off Windows; on Windows the elevated copy
    // reads the same user's registry and gets the parameters only.
    if (const std::string settings = HandedSettingsFile(); !SystemEnforcesElevationMarks && !settings.empty())
        parameters = {"--settings", settings};
    parameters.insert(parameters.end(), aParameters.begin(), aParameters.end());
    FAttempt = std::make_unique<TElevatedStartAttempt>(executable, parameters, ExtractFileDir(executable));
}

TElevatedRestart::~TElevatedRestart() = default;

std::optional<TRestartOutcome> TElevatedRestart::Poll()
{
    return FAttempt ? OutcomeOf(FAttempt->Poll()) : TRestartOutcome{false, {}};
}

TRestartOutcome TElevatedRestart::Wait()
{
    if (!FAttempt)
        return {false, {}};
    std::optional<TRestartOutcome> outcome;
    while (!outcome)
        outcome = OutcomeOf(FAttempt->Wait(std::chrono::seconds(1)));
    return *outcome;
}

}  // namespace Ledgerwick
