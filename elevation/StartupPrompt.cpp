#include "elevation/StartupPrompt.h"

#include "elevation/Ledgerwick.Elevation.h"

namespace Ledgerwick {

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

TStartupServices TStartupServices::Standard()
{
    TStartupServices services;
    services.IsElevated = &TElevation::IsElevated;
    services.RestartElevated = [] { return TElevation::RestartElevated(); };
    services.SetAlwaysRunAsAdmin = &TElevation::SetAlwaysRunAsAdmin;
    return services;
}

}  // namespace Ledgerwick
