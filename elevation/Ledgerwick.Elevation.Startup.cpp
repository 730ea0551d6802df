#include "elevation/Ledgerwick.Elevation.h"
#include "elevation/StartupPrompt.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// "-noelevate" or "/noelevate" in any letter case; "--noelevate" and a bare "noelevate" are not the switch.
bool IsNoElevateSwitch(const std::string& aParameter)
{
    return !aParameter.empty() && (aParameter[0] == '-' || aParameter[0] == '/') &&
           SameTextAscii(std::string_view(aParameter).substr(1), "noelevate");
}

}  // namespace

bool TElevation::EnsureStartupElevation(const std::vector<std::string>& aParameters, const TStartupServices& aServices)
{
    if (aServices.IsElevated())
        return true;
    for (const std::string& parameter : aParameters) {
        if (IsNoElevateSwitch(parameter))
            return true;
    }
    if (!aServices.AskElevationOnStartup())
        return true;

    const TStartupPromptResult result = aServices.ShowPrompt(StartupPromptContent());
    if (!result.Shown)
        return true;
    if (result.Verified)
        aServices.SetAskElevationOnStartup(false);
    if (result.Choice == TStartupChoice::scAlwaysAdmin)
        aServices.SetAlwaysRunAsAdmin(true);
    else if (result.Choice != TStartupChoice::scRestart)
        return true;
    // A mark set above stays even when the restart is declined: the next start is elevated by the system.
    return !aServices.RestartElevated();
}

}  // namespace Ledgerwick
