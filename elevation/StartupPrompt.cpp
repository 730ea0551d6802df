#include "elevation/StartupPrompt.h"

#include "elevation/Ledgerwick.Elevation.h"

namespace Ledgerwick {

TStartupPromptContent StartupPromptContent(bool aWindows)
{
    // Off Windows the rights are root's, the installation need not be below "Program Files", and nothing would
    // read the mark that makes Windows elevate the executable on every start.
    const std::string administrator = aWindows ? "administrator" : "administrator (root)";
    TStartupPromptContent content;
    content.Title = "Ledgerwick";
    content.MainInstruction = "Start with " + administrator + " rights?";
    // Off Windows the installation lies wherever it was put, usually in a folder of another user.
    content.Content = (aWindows ? std::string("RAD Studio is usually installed below \"Program Files\". Writing the "
                                              "anchor SBOMs into its source folders requires administrator rights.")
                                : std::string("Writing the anchor SBOMs into the source folders of the installation "
                                              "folder usually requires administrator (root) rights.")) +
                      "\r\n\r\n"
                      "Without elevation the libraries can be scanned and existing SBOMs can be validated, but "
                      "generating them will fail with \"access denied\".";
    content.Links.push_back({TStartupChoice::scRestart, "Restart as " + administrator,
                             "Asks for consent once and restarts this session elevated.", true});
    if (aWindows)
        content.Links.push_back({TStartupChoice::scAlwaysAdmin, "Always start as administrator",
                                 "Restarts elevated now and marks this executable so Windows elevates it on every "
                                 "start. Can be undone in the application.",
                                 true});
    content.Links.push_back({TStartupChoice::scContinue, "Continue without " + administrator + " rights",
                             "Scanning and validating stay available; generating SBOMs does not.", false});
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
