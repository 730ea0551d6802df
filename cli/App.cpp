/*
 * Turns a command line into one run of one command and an exit code. RunCommand binds the options
 * of its subcommands to a single TCliOptions, parses the arguments and hands the result to a
 * TCliRun. Its methods choose or scan the roots, run the commands and write log lines, a table or
 * a report. Options are complete before the run is made, because it settles colour at once and
 * keeps a reference to them. RunCli flushes both streams last, so that an output which could not
 * be written turns into a failure.
 */
#include "cli/App.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/InstallationDiff.h"
#include "app/MainCommands.h"
#include "cli/ByteSize.h"
#include "cli/DiffReport.h"
#include "cli/ErrorReport.h"
#include "cli/FailOn.h"
#include "cli/HelpFormatter.h"
#include "cli/JsonAsked.h"
#include "cli/JsonReport.h"
#include "cli/LibraryTable.h"
#include "cli/LogText.h"
#include "cli/Root.h"
#include "cli/SarifReport.h"
#include "cli/SbomCommands.h"
#include "cli/ScanCheck.h"
#include "cli/StdinDocument.h"
#include "cli/UnknownWord.h"
#include "cli/ValidatedFiles.h"
#include "cli/ValidationPrefetch.h"
#include "cli/View.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/ProgramVersion.h"
#include "platform/Text.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {

namespace {

// All subcommands write into this one object, and some fields serve several of them. That works
// because a command line holds exactly one subcommand. The initial values are the defaults of
// options that are not given.
struct TCliOptions {
    std::string LogFormat = "text";
    std::string Color = "auto";
    std::string RootText;
    bool HasRoot = false;
    bool Json = false;
    std::string ReportFormat = "text";
    // Unset sets no limit at all, which is not the same as 0: zero is a value the option accepts
    // and hands on.
    std::optional<int> MaxFindings;
    std::uint64_t MaxSize = DefaultMaxSbomSize;
    bool NoSchema = false;
    int Jobs = static_cast<int>(DefaultValidationJobs());
    bool Overwrite = false;
    bool Update = false;
    bool Check = false;
    std::string DiffFormat = "text";
    std::string OldRoot;
    std::string NewRoot;
    std::vector<std::string> Libraries;
    std::vector<std::string> Files;
    std::string FailOn = "warning";
    TSbomCommandOptions Sbom;

    // Without --root the answer is nullopt, which leaves the search for a root to the chooser; a
    // root that was given is passed on even when its text is empty. HasRoot is set after parsing,
    // since RootText alone cannot tell the two apart.
    std::optional<std::string> Root() const { return HasRoot ? std::optional<std::string>(RootText) : std::nullopt; }
    TLogFormat Format() const { return LogFormat == "tsv" ? TLogFormat::lfTsv : TLogFormat::lfText; }
    bool Sarif() const { return ReportFormat == "sarif"; }
    /// A report instead of log lines: --json, or --format json or sarif.
    bool Report() const { return Json || ReportFormat != "text"; }
    /// One JSON object is printed, also when the command fails.
    bool JsonOutput() const { return Json || ReportFormat == "json" || DiffFormat == "json" || Sbom.Json; }
    // With auto, the terminal must be one, must show colours, and NoColor must be off; if one of
    // these fails the text is plain. With always, output into a pipe is coloured too, because the
    // terminal is not looked at.
    bool Colored(const TCliTerminal& aTerminal) const
    {
        if (Color == "auto")
            return aTerminal.IsTerminal && aTerminal.ShowsColors && !aTerminal.NoColor;
        return Color == "always";
    }
};

TExitCode ExitOf(TCommandOutcome aOutcome)
{
    return aOutcome == TCommandOutcome::coOk ? TExitCode::ecOk : TExitCode::ecFailed;
}

/// One run of one command, with the streams it reports to.
class TCliRun {
public:
    // Options, streams and terminal are kept by reference and must outlive the run. Only the
    // decision on colour is taken here, once, so that the log and the table agree.
    TCliRun(const TCliOptions& aOptions, std::ostream& aOut, std::ostream& aErr, const TCliTerminal& aTerminal,
            TInputRead aReadInput)
        : FOptions(aOptions), FOut(aOut), FErr(aErr), FTerminal(aTerminal), FColored(aOptions.Colored(aTerminal)),
          FReadInput(std::move(aReadInput))
    {
    }

    TExitCode Scan();
    TExitCode Generate();
    TExitCode Validate();
    TExitCode Diff();
    TExitCode Sbom(TSbomKind aKind);

private:
    // The message goes to the error stream, and as an object to the output stream when JSON was
    // asked for, so that a program reading the output gets an answer to parse. The code returned
    // is for callers to hand on.
    TExitCode UsageError(const std::string& aMessage) const
    {
        FErr << "ledgerwick-cli: " << aMessage << "\nRun with --help for more information.\n";
        if (FOptions.JsonOutput())
            FOut << ErrorReportJson({}, aMessage);
        return TExitCode::ecUsage;
    }
    /// The chosen Studio root, or an empty one after reporting that there is none.
    TChosenRoot RootOrReport() const;
    TExitCode SelectLibraries(TCliView& aView, const TRadLibCatalog& aCatalog) const;
    /// Scans one root of a comparison into aCatalog and answers it made canonical; "" after reporting why it
    /// cannot be scanned.
    std::string ScanForDiff(const std::string& aRoot, TRadLibCatalog& aCatalog) const;
    void PrintLibraryTable(const TLibGrid& aGrid) const;

    const TCliOptions& FOptions;
    std::ostream& FOut;
    std::ostream& FErr;
    const TCliTerminal& FTerminal;
    bool FColored;
    TInputRead FReadInput;
};

// Said first, so that nobody takes the results for those of another installation.
void LogRootOrigin(TCliView& aView, const TChosenRoot& aChosen)
{
    if (const std::optional<TLogEntry> entry = RootOriginEntry(aChosen))
        aView.LogEntry(*entry);
}

// A JSON report of a command that failed says why beside what it has.
std::string WithErrorOf(std::string aReport, bool aFailed, const std::vector<TLogEntry>& aLog)
{
    if (!aFailed)
        return aReport;
    // The last error in the log is taken as the reason. A command that failed without logging one
    // gets the general text, so the report of a failure has a reason in either case.
    return ReportWithError(aReport, LastErrorMessage(aLog).value_or("the command failed"));
}

// Both kinds of failure come back as an empty root with the message already written, so a caller
// tests Root for empty and returns ecUsage without a word of its own.
TChosenRoot TCliRun::RootOrReport() const
{
    TChosenRoot chosen;
    try {
        // Only an EArgumentError counts as wrong usage here; other exceptions pass up to
        // RunCommand, which reports them and answers ecFailed.
        chosen = ChooseStudioRootAndOrigin(FOptions.Root());
    } catch (const EArgumentError& E) {
        UsageError(E.Message());
        return {};
    }
    if (chosen.Root.empty())
        UsageError("no RAD Studio installation found - give its root with --root DIR");
    return chosen;
}

// Scans, compares the SBOMs when --check is given, and then prints either the JSON report or the
// table, never both.
TExitCode TCliRun::Scan()
{
    const TChosenRoot chosen = RootOrReport();
    const std::string& root = chosen.Root;
    if (root.empty())
        return TExitCode::ecUsage;
    TCliView view(FOut, FErr, FOptions.Format(), FColored, FOptions.Json, root, false);
    LogRootOrigin(view, chosen);
    TMainCommands commands(view, TCommandCore::Standard());
    const TCommandOutcome outcome = commands.Scan();
    bool checkFailed = false;
    // The check works on what the scan found, so after a failed scan it is passed over and the
    // scan's own outcome decides.
    if (FOptions.Check && outcome == TCommandOutcome::coOk) {
        const TScanCheckResult check = CheckScannedSboms(commands.Catalog(), commands.SbomChecks());
        view.LogEntry(check.Entry);
        checkFailed = !check.Passed;
    }
    // Written after the check, whose entry has been logged by now. The error is added for a failed
    // scan only: SBOMs that fail --check change the exit code, but give the report no error.
    if (FOptions.Json)
        FOut << WithErrorOf(ScanReportJson(root, commands.Catalog(), commands.SbomChecks(), view.Entries()),
                            outcome != TCommandOutcome::coOk, view.Entries());
    else if (outcome == TCommandOutcome::coOk && view.Grid() != nullptr && view.Grid()->RowCount() != 0)
        PrintLibraryTable(*view.Grid());
    // A failed check means that the scan itself succeeded, so the order of the two tests hides
    // nothing.
    return checkFailed ? TExitCode::ecFailed : ExitOf(outcome);
}

void TCliRun::PrintLibraryTable(const TLibGrid& aGrid) const
{
    TTableStyle style;
    style.Format = FOptions.Format();
    style.Colored = FColored;
    // A pipe gets every character: only a person at a terminal is served by a line that fits.
    if (FTerminal.IsTerminal && FTerminal.Columns > 0)
        style.MaxWidth = static_cast<std::size_t>(FTerminal.Columns);
    // The blank line sets the table off from whatever was printed before it.
    FOut << '\n';
    for (const std::string& line : LibraryTableLines(aGrid, style))
        FOut << line << '\n';
    FOut.flush();
}

// Replaces the grid's selection with the folders named by --library. Row i of the grid must stand
// for library i of the catalog, so this has to run on the grid and catalog of the same scan.
TExitCode TCliRun::SelectLibraries(TCliView& aView, const TRadLibCatalog& aCatalog) const
{
    TLibGrid& grid = *aView.Grid();
    grid.SetAllSelected(false);
    for (const std::string& name : FOptions.Libraries) {
        bool found = false;
        // The search goes on after a match: where two folders differ in letter case alone, as
        // "Indy" and "indy" can off Windows, one name selects both.
        for (std::size_t i = 0; i < aCatalog.Count(); ++i) {
            if (!SameTextAscii(aCatalog[i].Folder(), name))
                continue;
            // An external library counts as found, so naming it gives a warning and no usage
            // error. If it is the only one named, the command goes on with nothing selected.
            found = true;
            // Generate passes over outside vendors' libraries without a word; one asked for by name is told.
            if (aCatalog[i].IsExternal())
                aView.LogEntry(
                    MakeLogEntry(TLogLevel::llWarning, aCatalog[i].Folder(), "not generated: outside vendor"));
            else
                grid.SetSelected(i, true);
        }
        // The first name without a folder ends the command before anything is generated, even when
        // the names before it matched.
        if (!found)
            return UsageError("no library folder \"" + name + "\" in " + aView.RootText());
    }
    return TExitCode::ecOk;
}

// Scans first, because both the selection and the generation work on the catalog the scan fills.
TExitCode TCliRun::Generate()
{
    const TChosenRoot chosen = RootOrReport();
    const std::string& root = chosen.Root;
    if (root.empty())
        return TExitCode::ecUsage;
    // Overwrite and Update reach the commands through the view. There is no JSON report for this
    // command, hence the fixed false.
    TCliView view(FOut, FErr, FOptions.Format(), FColored, false, root, FOptions.Overwrite, FOptions.Update);
    LogRootOrigin(view, chosen);
    TMainCommands commands(view, TCommandCore::Standard());
    if (commands.RunScan(false) != TCommandOutcome::coOk)
        return TExitCode::ecFailed;
    // Without --library the selection stays as the scan left it.
    if (!FOptions.Libraries.empty()) {
        const TExitCode selected = SelectLibraries(view, commands.Catalog());
        if (selected != TExitCode::ecOk)
            return selected;
    }
    return ExitOf(commands.Generate());
}

// Checks the files named on the command line or, without any, those a scan recorded. The order of
// the steps matters: the sinks are in place before the first log entry, the installation is set
// before the workers start, and a report is finished after the last file.
TExitCode TCliRun::Validate()
{
    TChosenRoot chosen;
    // Files named on the command line need no installation, so no root is looked for and the view
    // gets an empty one.
    if (FOptions.Files.empty()) {
        chosen = RootOrReport();
        if (chosen.Root.empty())
            return TExitCode::ecUsage;
    }
    // A fault in the names is wrong usage, found before a report is opened or a file is checked.
    const TValidatedFiles files = ValidatedFiles(FOptions.Files);
    if (!files.Error.empty())
        return UsageError(files.Error);
    TCliView view(FOut, FErr, FOptions.Format(), FColored, FOptions.Report(), chosen.Root, false);
    // The commands ask for the files' findings in order; with more than one job they have been checked ahead, the
    // scan's files inside its installation, which stays until the workers have stopped.
    std::shared_ptr<const TInstallation> installation;
    TCommandCore core = TCommandCore::Standard();
    const TValidationScope scope =
        FOptions.NoSchema ? TValidationScope::vsRulesOnly : TValidationScope::vsRulesAndSchema;
    // Captures installation by reference because it is still empty here and is filled after the
    // scan. For files named on the command line it stays empty, and they are checked without a
    // boundary.
    auto check = [maxSize = FOptions.MaxSize, scope, readsStdin = files.ReadsStdin, read = FReadInput,
                  &installation](const std::string& aFileName) {
        // The name alone does not decide: standard input is read only when ValidatedFiles found
        // that it was asked for.
        if (readsStdin && aFileName == StdinName)
            return CheckStandardInput(read, maxSize, scope);
        return TCdxValidator::CheckFile(aFileName, maxSize, installation ? &installation->Boundary() : nullptr, scope);
    };
    // A document above the limit is not read, so it holds nothing.
    auto sizeOf = [maxSize = FOptions.MaxSize](const std::string& aFileName) {
        // With a limit of 1000, a file of 1000 bytes counts as 1000 and one of 1001 bytes as 0.
        const std::uint64_t size = FileSizeOf(aFileName);
        return size > maxSize ? 0 : size;
    };
    // Declared after installation, check and sizeOf, so it is destroyed before them on every way
    // out, exceptions included. Moving it above them would let it outlive what its checks refer
    // to.
    TValidationPrefetch prefetch(static_cast<std::size_t>(FOptions.Jobs), check, sizeOf);
    // Hands the commands the prefetched findings in place of a check of their own. The boundary
    // they pass is ignored, since check takes the installation's boundary itself. This must be set
    // before the commands are made from core.
    core.ValidateFile = [&prefetch](const std::string& aFileName, const TInstallationBoundary*) {
        return prefetch.Take(aFileName);
    };
    TMainCommands commands(view, core);
    // A report keeps every finding, its log included.
    if (!FOptions.Report() && FOptions.MaxFindings)
        commands.SetMaxFindingLines(static_cast<std::size_t>(*FOptions.MaxFindings));
    // Reports are written as each file's check ends.
    std::optional<TValidationSarifReport> sarif;
    std::optional<TValidationJsonReport> json;
    // The log goes into the JSON report as it is made; its last error says why a failed run failed.
    std::optional<std::string> lastError;
    // At most one of the two reports is made. The parser refuses --json beside --format, so
    // Sarif() and a JSON request cannot both hold.
    if (FOptions.Sarif()) {
        // Entries about a single item are dropped, so what view.Entries() gives Finish at the end
        // concerns the run as a whole.
        view.KeepOnlyEntriesWithoutItem();
        sarif.emplace(FOut);
        commands.SetFileSink(
            [&sarif](TFileFindings&& aFile) -> const TFindings& { return sarif->AddFile(std::move(aFile)); });
    } else if (FOptions.Report()) {
        json.emplace(FOut);
        view.SetEntrySink([&json, &lastError](const TLogEntry& aEntry) {
            if (aEntry.Level == TLogLevel::llError)
                lastError = aEntry.Message;
            json->Log(aEntry);
        });
        commands.SetFileSink(
            [&json](TFileFindings&& aFile) -> const TFindings& { return json->AddFile(std::move(aFile)); });
    }
    // Logged only now that the sinks are set; any earlier, and the JSON report would lack this
    // entry.
    LogRootOrigin(view, chosen);
    TValidationReport report;
    bool scanned = true;
    if (!files.Names.empty()) {
        std::vector<std::pair<std::string, std::string>> items;
        // A file named on the command line is its own item, so the name appears in the log as it
        // was given.
        for (const std::string& file : files.Names)
            items.emplace_back(file, file);
        // Start comes before ValidateFiles, whose calls of ValidateFile take the results. The
        // names are in the same order in both lists.
        prefetch.Start(files.Names);
        report = commands.ValidateFiles(items);
    } else if (commands.RunScan(false) == TCommandOutcome::coOk) {
        // Must be set before Start: check reads this pointer on the workers, and a file checked
        // earlier would be read without the boundary while the pointer is being changed.
        installation = commands.Installation();
        std::vector<std::string> recorded;
        for (const auto& [item, fileName] : commands.RecordedSbomFiles())
            recorded.push_back(fileName);
        prefetch.Start(std::move(recorded));
        report = commands.Validate();
    } else {
        // No file was checked. The flag lets the report and the exit code tell this from a run
        // that checked files and found faults.
        scanned = false;
        report.Outcome = TCommandOutcome::coFailed;
    }
    // The JSON report gets an error text only when the scan failed. Findings are results, so a run
    // that fails because of them is finished with nullopt.
    if (sarif)
        sarif->Finish(view.Entries(), scanned);
    else if (json)
        json->Finish(scanned ? std::nullopt : std::optional<std::string>(lastError.value_or("the command failed")));
    // The parser lets only "error" and "warning" through, so whatever is not "error" can stand for
    // foWarning.
    return ExitOf(
        ValidationOutcome(report, scanned, FOptions.FailOn == "error" ? TFailOn::foError : TFailOn::foWarning));
}

// Apart from a JSON error object, everything said here goes to the error stream, so that scan
// warnings do not mix with the comparison on the output stream.
std::string TCliRun::ScanForDiff(const std::string& aRoot, TRadLibCatalog& aCatalog) const
{
    std::string root;
    try {
        root = ChooseStudioRoot(aRoot);
        // Thrown into the handler below, so that an empty root is reported the same way as one
        // that cannot be scanned.
        if (root.empty())
            throw EArgumentError("no RAD Studio root given");
        // The installation lives for this statement alone; the comparison later works on the
        // catalog.
        aCatalog.Scan(TInstallation(root));
    } catch (const std::exception& E) {
        const std::string message = "cannot scan \"" + EscapeLogText(aRoot) + "\": " + ErrorMessage(E);
        FErr << "ledgerwick-cli: " << message << std::endl;
        // The object holds both roots as they were given, whichever of them failed; the message
        // says which one it was.
        if (FOptions.JsonOutput())
            FOut << ErrorReportJson({{"oldRoot", FOptions.OldRoot}, {"newRoot", FOptions.NewRoot}}, message);
        return {};
    }
    // What a scan leaves out is left out of the comparison too; say so, as a scan would.
    for (const TScanWarning& warning : aCatalog.Warnings())
        FErr << FormatLogLine(MakeLogEntry(TLogLevel::llWarning, warning.Item, warning.Message), FOptions.Format())
             << std::endl;
    return root;
}

// Scans the older root first and leaves the newer one alone if that fails. A root that cannot be
// scanned gives ecUsage, which keeps it apart from the ecFailed returned when the installations
// differ.
TExitCode TCliRun::Diff()
{
    TRadLibCatalog older;
    TRadLibCatalog newer;
    const std::string oldRoot = ScanForDiff(FOptions.OldRoot, older);
    if (oldRoot.empty())
        return TExitCode::ecUsage;
    const std::string newRoot = ScanForDiff(FOptions.NewRoot, newer);
    if (newRoot.empty())
        return TExitCode::ecUsage;
    const TInstallationDiff diff = DiffInstallations(older, newer);
    if (FOptions.Json || FOptions.DiffFormat == "json")
        FOut << DiffReportJson(oldRoot, newRoot, diff);
    else if (FOptions.DiffFormat == "markdown")
        FOut << DiffReportMarkdown(oldRoot, newRoot, diff);
    else
        FOut << DiffReportText(diff);
    return diff.Empty() ? TExitCode::ecOk : TExitCode::ecFailed;
}

TExitCode TCliRun::Sbom(TSbomKind aKind)
{
    const TChosenRoot chosen = RootOrReport();
    const std::string& root = chosen.Root;
    if (root.empty())
        return TExitCode::ecUsage;
    TCliView view(FOut, FErr, FOptions.Format(), FColored, FOptions.Sbom.Json, root, false);
    LogRootOrigin(view, chosen);
    if (!FOptions.Sbom.Json)
        return RunSbomCommand(aKind, view, FOptions.Sbom, FOut);
    // The report is held in memory, because whether it needs an error, and which one, is known
    // only after the command has ended.
    std::ostringstream report;
    const TExitCode code = RunSbomCommand(aKind, view, FOptions.Sbom, report);
    FOut << WithErrorOf(report.str(), code != TExitCode::ecOk, view.Entries());
    return code;
}

// Each command gets its own --root, all bound to the same text. RunCommand must count the option
// on the command that was parsed to know whether it was given.
void AddRootOption(CLI::App& aCommand, TCliOptions& aOptions)
{
    aCommand
        .add_option("--root", aOptions.RootText,
                    "The RAD Studio root; by default the last one scanned, else the installed one")
        ->type_name("DIR");
}

// A report that did not reach its reader is a failed run, whatever the command made of it.
TExitCode FinishOutput(TExitCode aCode, std::ostream& aOut, std::ostream& aErr)
{
    // Buffered text may fail to be written only at the flush, so the stream's state means nothing
    // before it.
    aOut.flush();
    const bool outWritten = static_cast<bool>(aOut);
    if (!outWritten)
        aErr << "ledgerwick-cli: the output could not be written; what it shows is incomplete" << std::endl;
    aErr.flush();
    // The error stream is tested after its own flush, so a message lost there fails the run as
    // well. The failure replaces any other code: ecUsage becomes ecFailed too.
    return outWritten && aErr ? aCode : TExitCode::ecFailed;
}

// The arguments in the reverse order the parser takes them; on Windows "/?", the system's own way of asking for
// help, is --help.
std::vector<std::string> Arguments(int aArgc, const char* const* aArgv)
{
    std::vector<std::string> arguments;
    // Stops at 1 to leave out the program's name. The arguments "scan --json" give {"--json",
    // "scan"}, since the parser takes words from the end of the vector.
    for (int i = aArgc - 1; i >= 1; --i) {
        const std::string argument = aArgv[i];
#ifdef _WIN32
        arguments.push_back(argument == "/?" ? "--help" : argument);
#else
        arguments.push_back(argument);
#endif
    }
    return arguments;
}

// Declares the commands, parses, and calls the one method that fits. The parser writes straight
// into options through the references bound below, so options is declared before app and must live
// as long as the run.
TExitCode RunCommand(int aArgc, const char* const* aArgv, std::ostream& aOut, std::ostream& aErr,
                     const TCliTerminal& aTerminal, const TInputRead& aReadInput)
{
    TCliOptions options;
    CLI::App app("Makes and checks CycloneDX 1.7 SBOMs for the source libraries of a RAD Studio installation.",
                 "ledgerwick-cli");
    // Options begin with "-" on every system, so that a Windows path such as /x.json, which the system takes
    // for \x.json, is a path; the subcommands take this setting from here.
    app.allow_windows_style_options(false);
    app.formatter(std::make_shared<THelpFormatter>());
    app.set_version_flag("--version", "ledgerwick-cli " + OwnFileVersion());
    app.set_help_all_flag("--help-all", "Print the help of every command and exit");
    app.add_option("--log-format", options.LogFormat,
                   "How log lines are written: text, or tsv (time, level, item and message)")
        ->type_name("text|tsv")
        ->check(CLI::IsMember({"text", "tsv"}));
    app.add_option("--color", options.Color,
                   "Colour the output as the window does: auto (on a terminal unless NO_COLOR is set), always or "
                   "never")
        ->type_name("WHEN")
        ->check(CLI::IsMember({"auto", "always", "never"}));
    // Exactly one subcommand must be given; the dispatch at the end relies on it.
    app.require_subcommand(1);
    // Lets options of the program stand after the subcommand, as in "scan --color never".
    // Subcommands inherit this when they are added, so it has to come before them.
    app.fallthrough();

    CLI::App* scan = app.add_subcommand("scan", "Scan the installation and list its libraries");
    AddRootOption(*scan, options);
    scan->add_flag("--json", options.Json, "Print one JSON object instead of log lines");
    scan->add_flag("--check", options.Check, "Exit with 1 when an SBOM is missing or outdated");

    CLI::App* generate =
        app.add_subcommand("generate", "Write and check the SBOM of every library of the installation");
    AddRootOption(*generate, options);
    generate->add_flag("--overwrite", options.Overwrite, "Replace SBOMs that exist already");
    generate->add_flag("--update", options.Update,
                       "Replace the SBOMs that differ from what would be written now; --overwrite replaces all");
    // One value for each --library: a list option would otherwise also take the words after it.
    // Two folders are given as "--library A --library B".
    generate->add_option("--library", options.Libraries, "Only this library folder; may be repeated")
        ->type_name("FOLDER")
        ->allow_extra_args(false);

    CLI::App* validate = app.add_subcommand("validate", "Check SBOM files, by default those of the installation");
    AddRootOption(*validate, options);
    CLI::Option* format =
        validate
            ->add_option("--format", options.ReportFormat,
                         "What is printed: text (log lines), json (one JSON object) or sarif (a SARIF 2.1.0 log)")
            ->type_name("FORMAT")
            ->check(CLI::IsMember({"text", "json", "sarif"}));
    // Giving both is a parse error, because they fill separate fields that could contradict each
    // other.
    validate->add_flag("--json", options.Json, "The same as --format json")->excludes(format);
    // The lower bound keeps out negative numbers, which the cast to size_t in Validate would turn
    // into huge ones. The same holds for --jobs, which starts at 1.
    validate
        ->add_option("--max-findings", options.MaxFindings,
                     "At most N finding lines per file in the text form, then one line that counts the others")
        ->type_name("N")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()).description(""));
    validate
        ->add_option_function<std::string>(
            "--max-size",
            [&options](const std::string& aText) {
                // Parsed by hand because of the K, M and G suffixes. The limit changes only when
                // the text is a size; otherwise the exception takes the same way as other parse
                // errors and ends in ecUsage.
                const std::optional<std::uint64_t> size = ParseByteSize(aText);
                if (!size)
                    throw CLI::ValidationError("--max-size",
                                               "not a size in bytes (a number, or with K, M or G): " + aText);
                options.MaxSize = *size;
            },
            "Files larger than this are reported, not read: a number of bytes, or with K, M or G (default: 512M)")
        ->type_name("BYTES");
    validate
        ->add_option("--jobs", options.Jobs,
                     "Check N files at once; the output is the same as with one (default: the number of processors)")
        ->type_name("N")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()).description(""));
    validate->add_flag("--no-schema", options.NoSchema,
                       "Only the rules, without the schema of the declared CycloneDX version (as earlier releases)");
    validate
        ->add_option("--fail-on", options.FailOn,
                     "Which findings fail the exit status: warning (any finding, the default) or error (files with "
                     "warnings alone pass)")
        ->type_name("error|warning")
        ->check(CLI::IsMember({"error", "warning"}));
    validate
        ->add_option("FILE", options.Files,
                     "SBOM files to check instead of those of the installation; - reads one from standard input")
        ->type_name("FILE");

    // Takes its two roots as positional arguments and has no --root, which is why the loop after
    // parsing leaves this command out.
    CLI::App* diff = app.add_subcommand("diff", "Compare the libraries of two installations");
    diff->add_option("OLD_ROOT", options.OldRoot, "The RAD Studio root of the older installation")
        ->type_name("DIR")
        ->required();
    diff->add_option("NEW_ROOT", options.NewRoot, "The RAD Studio root of the newer installation")
        ->type_name("DIR")
        ->required();
    CLI::Option* diffFormat =
        diff->add_option("--format", options.DiffFormat,
                         "What is printed: text (one line a difference), json (one JSON object) or markdown "
                         "(a table per kind of change)")
            ->type_name("FORMAT")
            ->check(CLI::IsMember({"text", "json", "markdown"}));
    diff->add_flag("--json", options.Json, "The same as --format json")->excludes(diffFormat);

    CLI::App* application =
        app.add_subcommand("app", "Write the SBOM of a program built with RAD Studio, linking the libraries' SBOMs");
    AddRootOption(*application, options);
    application
        ->add_option("--output", options.Sbom.Output,
                     "The SBOM file (default: the first file's name with .cdx.json, in the current folder)")
        ->type_name("FILE");
    application
        ->add_option("--product-name", options.Sbom.ProductName,
                     "The application's name (default: from the first file's version resource)")
        ->type_name("NAME");
    application
        ->add_option("--product-version", options.Sbom.ProductVersion,
                     "The application's version (default: from the first file's version resource)")
        ->type_name("VERSION");
    application->add_flag("--require-anchors", options.Sbom.RequireAnchors,
                          "Exit with 1, writing nothing, when a library's anchor SBOM is missing or outdated");
    // Kept in a field of its own, which Sbom reads. JsonOutput looks at both fields, so errors of
    // this command are also printed as JSON.
    application->add_flag("--json", options.Sbom.Json,
                          "Also print what each file was found to contain, as one JSON object, with the log");
    application->add_option("FILE", options.Sbom.Files, "The program, DLL or package files of the application")
        ->type_name("FILE")
        ->required();

    CLI::App* installation =
        app.add_subcommand("installation", "Write one SBOM of the whole installation, linking the libraries' SBOMs");
    AddRootOption(*installation, options);
    // Shares its field with the --output of the app command, which cannot be given in the same
    // call.
    installation
        ->add_option("--output", options.Sbom.Output,
                     "The SBOM file (default: radstudio-LABEL.cdx.json in the current folder)")
        ->type_name("FILE");

    std::vector<std::string> arguments = Arguments(aArgc, aArgv);
    // A copy in the order typed, made before parsing because the parser works on the vector it is
    // given and may change it.
    const std::vector<std::string> inOrder(arguments.rbegin(), arguments.rend());
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& E) {
        // Requests for help or the version also arrive as a ParseError, with exit code 0. They are
        // answered on the output stream and are no failure.
        if (E.get_exit_code() == 0)
            return app.exit(E, aOut, aErr) == 0 ? TExitCode::ecOk : TExitCode::ecUsage;
        // A word that is not known gets a message of its own; for other faults the parser's text
        // is printed.
        const std::optional<std::string> unknown = UnknownWordMessage(app, inOrder);
        if (unknown)
            aErr << "ledgerwick-cli: " << *unknown << "\nRun with --help for more information.\n";
        else
            app.exit(E, aOut, aErr);
        // Asks the parser, not options, because a parse that failed may have stopped before the
        // options were filled.
        if (JsonReportAsked(app))
            aOut << ErrorReportJson({}, unknown.value_or(E.what()));
        return TExitCode::ecUsage;
    }
    // Naming diff here would throw, since get_option raises for an option the command does not
    // have.
    for (CLI::App* command : {scan, generate, validate, application, installation}) {
        if (command->parsed())
            options.HasRoot = command->get_option("--root")->count() > 0;
    }

    TCliRun run(options, aOut, aErr, aTerminal, aReadInput);
    try {
        if (scan->parsed())
            return run.Scan();
        if (generate->parsed())
            return run.Generate();
        if (diff->parsed())
            return run.Diff();
        if (application->parsed())
            return run.Sbom(TSbomKind::skApplication);
        if (installation->parsed())
            return run.Sbom(TSbomKind::skInstallation);
        // One subcommand was required and the others are ruled out, so this is validate.
        return run.Validate();
    } catch (const std::exception& E) {
        // What the window would show in its default error box.
        if (options.JsonOutput()) {
            aOut << ErrorReportJson({}, ErrorMessage(E));
            return TExitCode::ecFailed;
        }
        // Written as a log entry in the chosen format, so that a reader of tsv lines can take the
        // error like the entries before it.
        aOut << FormatLogLine(MakeLogEntry(TLogLevel::llError, "", ErrorMessage(E)), options.Format(),
                              options.Colored(aTerminal))
             << std::endl;
        return TExitCode::ecFailed;
    }
}

}  // namespace

TExitCode RunCli(int aArgc, const char* const* aArgv, std::ostream& aOut, std::ostream& aErr,
                 const TCliTerminal& aTerminal, const TInputRead& aReadInput)
{
    // Every return of RunCommand passes through here, so lost output is noticed after help and
    // usage errors as well.
    return FinishOutput(RunCommand(aArgc, aArgv, aOut, aErr, aTerminal, aReadInput), aOut, aErr);
}

}  // namespace Ledgerwick
