/*
 * Runs the commands that write an SBOM for an application or for the installation. RunSbomCommand
 * scans first and passes the catalog and the installation to one of two runs, which build the
 * document, have WriteLogged check and write it, and log the outcome. The view collects the log,
 * and the JSON report is made from its entries, so a message has to be logged before the report is
 * built to appear in it.
 */
#include "cli/SbomCommands.h"

#include "app/LogEntry.h"
#include "app/MainCommands.h"
#include "application/ApplicationSbom.h"
#include "application/CheckedWrite.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"
#include "cli/SbomReport.h"
#include "platform/Exceptions.h"
#include "platform/Path.h"

namespace Ledgerwick {

namespace {

void Log(TCliView& aView, TLogLevel aLevel, const std::string& aItem, const std::string& aMessage)
{
    aView.LogEntry(MakeLogEntry(aLevel, aItem, aMessage));
}

void LogWarnings(TCliView& aView, const std::vector<TScanWarning>& aWarnings)
{
    for (const TScanWarning& warning : aWarnings)
        Log(aView, TLogLevel::llWarning, warning.Item, warning.Message);
}

// Checks and writes the document; false after logging why nothing was written.
bool WriteLogged(TCliView& aView, const TJsonDocument& aDocument, const std::string& aPath,
                 const TInstallation& aInstallation)
{
    std::vector<std::string> findings;
    try {
        // With administrator rights a file below the installation's root is written inside it, as an anchor is.
        findings = WriteCheckedSbom(aDocument, aPath, aInstallation.Boundary());
    } catch (const std::exception& E) {
        Log(aView, TLogLevel::llError, {}, "SBOM not written - " + ErrorMessage(E));
        return false;
    }
    // An empty list means that the document passed and was written. Otherwise each finding is
    // logged as an error, followed by a line naming the file that was not written.
    if (findings.empty())
        return true;
    for (const std::string& finding : findings)
        Log(aView, TLogLevel::llError, {}, finding);
    Log(aView, TLogLevel::llError, {}, "SBOM not written - it fails validation: " + aPath);
    return false;
}

}  // namespace

TExitCode RunSbomCommand(TSbomKind aKind, TCliView& aView, const TSbomCommandOptions& aOptions, std::ostream& aOut)
{
    TMainCommands commands(aView, TCommandCore::Standard());
    if (commands.RunScan(false) != TCommandOutcome::coOk) {
        // A caller that asked for JSON gets a report after a failed scan too, with the log to say
        // why.
        if (aOptions.Json)
            aOut << ApplicationReportJson({}, commands.Catalog(), {}, aView.Entries());
        return TExitCode::ecFailed;
    }
    // Dereferenced only here, after a scan that ended with coOk.
    const TInstallation& installation = *commands.Installation();
    if (aKind == TSbomKind::skApplication)
        return RunApplicationSbom(aView, commands.Catalog(), installation, aOptions, aOut);
    return RunInstallationSbom(aView, commands.Catalog(), installation, aOptions);
}

// Only the last extension is replaced: "My.App.exe" gives "My.App.cdx.json". A name without a dot,
// or with just a leading one such as ".tool", is kept whole and becomes ".tool.cdx.json". The
// program's folder is dropped, so the result is a bare file name.
std::string DefaultApplicationSbomName(const std::string& aProgram)
{
    const std::string name = ExtractFileName(aProgram);
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + ".cdx.json";
}

TExitCode RunApplicationSbom(TCliView& aView, const TRadLibCatalog& aCatalog, const TInstallation& aInstallation,
                             const TSbomCommandOptions& aOptions, std::ostream& aOut)
{
    LogWarnings(aView, aCatalog.Warnings());
    // Without an output path the name comes from the first file, so aOptions.Files must not be
    // empty then.
    const std::string output =
        !aOptions.Output.empty() ? aOptions.Output : DefaultApplicationSbomName(aOptions.Files.front());
    // Declared outside the try block, because the report after a failure needs it too; it is then
    // still empty.
    TApplicationSbom sbom;
    bool written = false;
    try {
        sbom = MakeApplicationSbom(aCatalog, aInstallation, aOptions.Files,
                                   {aOptions.ProductName, aOptions.ProductVersion});
    } catch (const std::exception& E) {
        Log(aView, TLogLevel::llError, {}, ErrorMessage(E));
        Log(aView, TLogLevel::llError, {}, "SBOM not written");
        if (aOptions.Json)
            aOut << ApplicationReportJson(sbom, aCatalog, {}, aView.Entries());
        return TExitCode::ecFailed;
    }
    LogWarnings(aView, sbom.Warnings);
    // With --require-anchors a single missing anchor is enough to stop before WriteLogged is
    // reached. Without it, missing anchors do not keep the SBOM from being written.
    if (aOptions.RequireAnchors && sbom.MissingAnchors > 0) {
        Log(aView, TLogLevel::llError, {},
            "SBOM not written - " + std::to_string(sbom.MissingAnchors) +
                " libraries have no current anchor SBOM, and --require-anchors asks for every one");
    } else if (WriteLogged(aView, sbom.Document, output, aInstallation)) {
        written = true;
        Log(aView, TLogLevel::llOk, {},
            "Application SBOM written: " + output + " (" + std::to_string(sbom.Libraries.size()) +
                " RAD Studio libraries; units of no library: " + std::to_string(sbom.UnmatchedUnits) + ")");
    }
    // Built last, so that the entries include the outcome. The path is passed only when the file
    // was written; an empty one stands for no file.
    if (aOptions.Json)
        aOut << ApplicationReportJson(sbom, aCatalog, written ? output : std::string(), aView.Entries());
    return written ? TExitCode::ecOk : TExitCode::ecFailed;
}

TExitCode RunInstallationSbom(TCliView& aView, const TRadLibCatalog& aCatalog, const TInstallation& aInstallation,
                              const TSbomCommandOptions& aOptions)
{
    LogWarnings(aView, aCatalog.Warnings());
    // A version label of "12" would give "radstudio-12.cdx.json".
    const std::string output =
        !aOptions.Output.empty() ? aOptions.Output : "radstudio-" + aInstallation.VersionLabel() + ".cdx.json";
    const TInstallationSbom sbom = MakeInstallationSbom(aCatalog, aInstallation);
    // Logged before the write, so that the warnings stand in the log even when nothing is written.
    LogWarnings(aView, sbom.Warnings);
    const bool written = WriteLogged(aView, sbom.Document, output, aInstallation);
    if (written)
        Log(aView, TLogLevel::llOk, {},
            "Installation SBOM written: " + output + " (" + std::to_string(aCatalog.Count()) + " libraries)");
    return written ? TExitCode::ecOk : TExitCode::ecFailed;
}

}  // namespace Ledgerwick
