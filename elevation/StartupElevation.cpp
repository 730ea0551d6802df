/*
 * Decides at start-up whether this process goes on or gives way to an elevated copy, and supplies
 * the texts of the question put to the user. The decision reaches the process rights, the setting
 * and the prompt through TStartupServices. The prompt comes up only when the process is not
 * elevated, no switch rules it out and the setting allows asking.
 */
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

TStartupPromptContent StartupPromptContent()
{
    TStartupPromptContent content;
    content.Title = "Ledgerwick";
    content.MainInstruction = "Start with administrator rights?";
    content.Content = "RAD Studio is usually installed below \"Program Files\". Writing the anchor SBOMs into its "
                      "source folders requires administrator rights.\r\n\r\n"
                      "Without elevation the libraries can be scanned and existing SBOMs can be validated, but "
                      "generating them will fail with \"access denied\".";
    content.Links = {
        {TStartupChoice::scRestart, "Restart as administrator",
         "Asks for consent once and restarts this session elevated.", true},
        {TStartupChoice::scAlwaysAdmin, "Always start as administrator",
         "Restarts elevated now and marks this executable so Windows elevates it on every start. Can be undone in "
         "the application.",
         true},
        {TStartupChoice::scContinue, "Continue without administrator rights",
         "Scanning and validating stay available; generating SBOMs does not.", false},
    };
    content.Default = TStartupChoice::scRestart;
    content.VerificationText = "Do not ask again";
    return content;
}

// Assigns the services that TElevation itself provides. EnsureStartupElevation also calls
// AskElevationOnStartup, SetAskElevationOnStartup and ShowPrompt, which get no value here.
TStartupServices TStartupServices::Standard()
{
    TStartupServices services;
    services.IsElevated = &TElevation::IsElevated;
    // Wrapped in a lambda because a function pointer does not carry the default argument, the
    // empty parameter list.
    services.RestartElevated = [] { return TElevation::RestartElevated(); };
    services.SetAlwaysRunAsAdmin = &TElevation::SetAlwaysRunAsAdmin;
    return services;
}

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
    // Without a shown prompt there is no answer to act on, so neither the setting nor the mark
    // changes.
    if (!result.Shown)
        return true;
    // Stored before the choice is looked at, so it holds for "Continue" and for a failed restart
    // as well.
    if (result.Verified)
        aServices.SetAskElevationOnStartup(false);
    // Both restart choices reach the last line. SetAlwaysRunAsAdmin reports no failure, so the
    // restart is tried whether or not the mark was written.
    if (result.Choice == TStartupChoice::scAlwaysAdmin)
        aServices.SetAlwaysRunAsAdmin(true);
    else if (result.Choice != TStartupChoice::scRestart)
        return true;
    // A mark set above stays even when the restart is declined: the next start is elevated by the system.
    return !aServices.RestartElevated();
}

}  // namespace Ledgerwick
