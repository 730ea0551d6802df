/*
 * Runs scan, generate or validate from a command line and answers the exit code. RunCli has CLI11
 * fill a TCliOptions, then gives it by reference to a TCliRun and calls the method of the parsed
 * command. Each method settles the root first where it needs one, builds a TCliView and a
 * TMainCommands on top of it, and lets the outcome of the commands decide the code. JSON reports
 * are written last, because they include the log entries the view has gathered.
 */
#include "cli/CliApp.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

#include "app/MainCommands.h"
#include "cli/CliJson.h"
#include "cli/CliRoot.h"
#include "cli/CliView.h"
#include "platform/ProgramVersion.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// Filled by the parser, so the initial values are the defaults. Json and RootText are shared by
// several commands, of which only one can be given in a run.
struct TCliOptions {
    std::string LogFormat = "text";
    std::string RootText;
    bool HasRoot = false;
    bool Json = false;
    bool Overwrite = false;
    std::vector<std::string> Libraries;
    std::vector<std::string> Files;

    // An empty --root stays distinct from a missing one: only the missing one answers nullopt and
    // lets ChooseStudioRoot look further.
    std::optional<std::string> Root() const { return HasRoot ? std::optional<std::string>(RootText) : std::nullopt; }
    TLogFormat Format() const { return LogFormat == "tsv" ? TLogFormat::lfTsv : TLogFormat::lfText; }
};

TExitCode ExitOf(TCommandOutcome aOutcome)
{
    return aOutcome == TCommandOutcome::coOk ? TExitCode::ecOk : TExitCode::ecFailed;
}

/// One run of one command, with the streams it reports to.
class TCliRun {
public:
    // Keeps references only, so the options and both streams must outlive the run.
    TCliRun(const TCliOptions& aOptions, std::ostream& aOut, std::ostream& aErr)
        : FOptions(aOptions), FOut(aOut), FErr(aErr)
    {
    }

    TExitCode Scan();
    TExitCode Generate();
    TExitCode Validate();

private:
    TExitCode UsageError(const std::string& aMessage) const
    {
        FErr << "ledgerwick-cli: " << aMessage << "\nRun with --help for more information.\n";
        return TExitCode::ecUsage;
    }
    /// The chosen Studio root, or "" after reporting that there is none.
    std::string RootOrReport() const;
    TExitCode SelectLibraries(TCliView& aView, const TRadLibCatalog& aCatalog) const;

    const TCliOptions& FOptions;
    std::ostream& FOut;
    std::ostream& FErr;
};

// Writes the message itself when there is no root, so callers only test for an empty answer and
// return ecUsage.
std::string TCliRun::RootOrReport() const
{
    const std::string root = ChooseStudioRoot(FOptions.Root());
    if (root.empty())
        UsageError("no RAD Studio installation found - give its root with --root DIR");
    return root;
}

TExitCode TCliRun::Scan()
{
    const std::string root = RootOrReport();
    if (root.empty())
        return TExitCode::ecUsage;
    TCliView view(FOut, FOptions.Format(), FOptions.Json, root, false);
    TMainCommands commands(view, TCommandCore::Standard());
    const TCommandOutcome outcome = commands.Scan();
    // Written whatever the outcome, so a failed scan still yields a JSON object with its log.
    if (FOptions.Json)
        FOut << ScanReportJson(root, commands.Catalog(), view.Entries());
    return ExitOf(outcome);
}

// Leaves only the named folders selected. The grid must exist already and its rows must match the
// catalog by index, so this runs after a successful scan. The first unknown name ends it with
// ecUsage, before anything is generated.
TExitCode TCliRun::SelectLibraries(TCliView& aView, const TRadLibCatalog& aCatalog) const
{
    TLibGrid& grid = *aView.Grid();
    grid.SetAllSelected(false);
    for (const std::string& name : FOptions.Libraries) {
        bool found = false;
        for (std::size_t i = 0; i < aCatalog.Count(); ++i) {
            // There is no break after a match: every folder equal to the name, ignoring ASCII
            // case, is selected, and a repeated name changes nothing.
            if (SameTextAscii(aCatalog[i].Folder(), name)) {
                grid.SetSelected(i, true);
                found = true;
            }
        }
        if (!found)
            return UsageError("no library folder \"" + name + "\" in " + aView.RootText());
    }
    return TExitCode::ecOk;
}

TExitCode TCliRun::Generate()
{
    const std::string root = RootOrReport();
    if (root.empty())
        return TExitCode::ecUsage;
    TCliView view(FOut, FOptions.Format(), false, root, FOptions.Overwrite);
    TMainCommands commands(view, TCommandCore::Standard());
    // The names given with --library can be looked up only in a scanned catalog, so a failed scan
    // ends the run here.
    if (commands.RunScan(false) != TCommandOutcome::coOk)
        return TExitCode::ecFailed;
    if (!FOptions.Libraries.empty()) {
        const TExitCode selected = SelectLibraries(view, commands.Catalog());
        if (selected != TExitCode::ecOk)
            return selected;
    }
    return ExitOf(commands.Generate());
}

TExitCode TCliRun::Validate()
{
    std::string root;
    // Named files need no installation, so the root is looked for only when there are none.
    if (FOptions.Files.empty()) {
        root = RootOrReport();
        if (root.empty())
            return TExitCode::ecUsage;
    }
    TCliView view(FOut, FOptions.Format(), FOptions.Json, root, false);
    TMainCommands commands(view, TCommandCore::Standard());
    TValidationReport report;
    if (!FOptions.Files.empty()) {
        std::vector<std::pair<std::string, std::string>> files;
        // The typed name is both the item shown and the path checked.
        for (const std::string& file : FOptions.Files)
            files.emplace_back(file, file);
        report = commands.ValidateFiles(files);
    } else if (commands.RunScan(false) == TCommandOutcome::coOk) {
        report = commands.Validate();
    } else {
        // No validation ran, so the failure is recorded by hand; the report below then has no
        // files but still carries the log.
        report.Outcome = TCommandOutcome::coFailed;
    }
    if (FOptions.Json)
        FOut << ValidationReportJson(report, view.Entries());
    return ExitOf(report.Outcome);
}

void AddRootOption(CLI::App& aCommand, TCliOptions& aOptions)
{
    aCommand
        .add_option("--root", aOptions.RootText,
                    "The RAD Studio root; by default the last one scanned, else the installed one")
        ->type_name("DIR");
}

}  // namespace

TExitCode RunCli(int aArgc, const char* const* aArgv, std::ostream& aOut, std::ostream& aErr)
{
    TCliOptions options;
    CLI::App app("Makes and checks CycloneDX 1.7 SBOMs for the source libraries of a RAD Studio installation.",
                 "ledgerwick-cli");
    app.set_version_flag("--version", "ledgerwick-cli " + OwnFileVersion());
    app.add_option("--log-format", options.LogFormat,
                   "How log lines are written: text, or tsv (time, level, item and message)")
        ->type_name("text|tsv")
        ->check(CLI::IsMember({"text", "tsv"}));
    app.require_subcommand(1);
    // Makes global options valid after the command name too, as in "scan --log-format tsv".
    // Subcommands inherit the setting when they are added, so it comes before them.
    app.fallthrough();

    CLI::App* scan = app.add_subcommand("scan", "Scan the installation and list its libraries");
    AddRootOption(*scan, options);
    scan->add_flag("--json", options.Json, "Print one JSON object instead of log lines");

    CLI::App* generate =
        app.add_subcommand("generate", "Write and check the SBOM of every library of the installation");
    AddRootOption(*generate, options);
    generate->add_flag("--overwrite", options.Overwrite, "Replace SBOMs that exist already");
    // Each --library takes a single folder; without the last setting the vector would also swallow
    // the arguments after it.
    generate->add_option("--library", options.Libraries, "Only this library folder; may be repeated")
        ->type_name("FOLDER")
        ->allow_extra_args(false);

    CLI::App* validate = app.add_subcommand("validate", "Check SBOM files, by default those of the installation");
    AddRootOption(*validate, options);
    validate->add_flag("--json", options.Json, "Print one JSON object instead of log lines");
    validate->add_option("FILE", options.Files, "SBOM files to check instead of those of the installation")
        ->type_name("FILE");

    try {
        app.parse(aArgc, aArgv);
    } catch (const CLI::ParseError& E) {
        // Help and version requests arrive as exceptions too; exit prints them and answers 0,
        // which becomes ecOk.
        return app.exit(E, aOut, aErr) == 0 ? TExitCode::ecOk : TExitCode::ecUsage;
    }
    // RootText cannot show whether --root was given, so the option's count is asked of the command
    // that was parsed.
    for (CLI::App* command : {scan, generate, validate}) {
        if (command->parsed())
            options.HasRoot = command->get_option("--root")->count() > 0;
    }

    TCliRun run(options, aOut, aErr);
    try {
        if (scan->parsed())
            return run.Scan();
        if (generate->parsed())
            return run.Generate();
        // Needs no test: one command is required, and the other two have been ruled out.
        return run.Validate();
    } catch (const std::exception& E) {
        // What the window would show in its default error box.
        aOut << FormatLogLine(MakeLogEntry(TLogLevel::llError, "", E.what()), options.Format()) << std::endl;
        return TExitCode::ecFailed;
    }
}

}  // namespace Ledgerwick
