#include "app/MainCommands.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

/// Keeps the busy indicator on for one scope, whichever way it is left.
class TBusyScope {
public:
    explicit TBusyScope(TMainView& aView) : FView(aView) { FView.BusyOn(); }
    ~TBusyScope() { FView.BusyOff(); }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    TMainView& FView;
};

std::string Num(int aValue)
{
    return std::to_string(aValue);
}

// A root in the form the scan used (TInstallation::CanonicalRoot): with and without its trailing delimiter, with
// slashes or backslashes on Windows, it is one installation with one version label. A text that has no such form
// is compared as it stands, and so never matches the scanned root.
std::string ComparableRoot(const std::string& aRootText)
{
    const std::string root = Trim(aRootText);
    try {
        return TInstallation::CanonicalRoot(root);
    } catch (const Exception&) {
        return root;
    }
}

}  // namespace

TMainCommands::TMainCommands(TMainView& aView, TCommandCore aCore) : FView(aView), FCore(std::move(aCore)) {}

void TMainCommands::LogItem(TLogLevel aLevel, const std::string& aItem, const std::string& aMessage)
{
    FView.LogEntry(MakeLogEntry(aLevel, aItem, aMessage));
}

TCommandOutcome TMainCommands::RunScan(bool aVerbose)
{
    const std::string root = Trim(FView.RootText());
    if (root.empty()) {
        Log(TLogLevel::llWarning, "Please enter the RAD Studio root directory first.");
        return TCommandOutcome::coNotRun;
    }
    {
        TBusyScope busy(FView);
        FInstallation.reset();
        try {
            FSbomChecks.clear();
            // One installation for the scan and whatever works on its result: the scan, the stored setting and the
            // writer's version label all see the root in one form, so that "C:/RS/37.0" and "C:\RS\37.0\" make
            // the same SBOMs, and each of its files is read once.
            std::shared_ptr<const TInstallation> installation = FCore.OpenInstallation(root);
            FCore.Scan(FCatalog, *installation);
            FSbomChecks = FCore.CheckSboms(FCatalog, *installation);
            FInstallation = std::move(installation);
        } catch (const ECatalogNotFound& E) {
            FView.RefreshGrid(FCatalog, FSbomChecks);
            Log(TLogLevel::llError, "Scan failed: " + E.Message());
            // The box is shown while still busy; the cursor comes back once it is closed.
            FView.ShowWarning(E.Message());
            return TCommandOutcome::coFailed;
        } catch (const std::exception& E) {
            FView.RefreshGrid(FCatalog, FSbomChecks);
            Log(TLogLevel::llError, "Scan failed: " + ErrorMessage(E));
            return TCommandOutcome::coFailed;
        }
    }
    FView.StudioRootScanned(FInstallation->Root());
    FView.RefreshGrid(FCatalog, FSbomChecks);
    if (aVerbose)
        LogScanSummary();
    return TCommandOutcome::coOk;
}

void TMainCommands::LogScanSummary()
{
    Log(TLogLevel::llInfo, "Catalog: " + FCatalog.CatalogSource());
    LogScanWarnings();
    int withSbom = 0;
    int external = 0;
    for (std::size_t i = 0; i < FCatalog.Count(); ++i) {
        const TRadLib& lib = FCatalog[i];
        if (lib.Status() == TRadLibStatus::rsHasSbom)
            ++withSbom;
        if (lib.IsExternal())
            ++external;
        if (lib.HasVersionConflict())
            LogItem(TLogLevel::llWarning, lib.Folder(),
                    "version.txt (" + lib.TxtVersion() + ") differs from BPL file version (" + lib.BplVersion() +
                        ") - using version.txt");
    }
    Log(TLogLevel::llOk, "Scan complete: " + Num(static_cast<int>(FCatalog.Count())) + " folders, " + Num(withSbom) +
                             " with SBOM, " + Num(external) + " external vendor.");
    for (std::size_t i = 0; i < FCatalog.Count(); ++i)
        LogOutdated(i);
    LogGuesses();
    for (std::size_t i = 0; i < FCatalog.Count(); ++i)
        LogGuesses(FCatalog[i]);
}

void TMainCommands::LogGuesses()
{
    for (const TScanWarning& guess : FCatalog.Guesses())
        LogItem(TLogLevel::llWarning, guess.Item, guess.Message);
}

void TMainCommands::LogGuesses(const TRadLib& aLib)
{
    for (const std::string& warning : aLib.Warnings())
        LogItem(TLogLevel::llWarning, aLib.Folder(), warning);
}

void TMainCommands::LogOutdated(std::size_t aIndex)
{
    const TSbomCheck& check = SbomCheckOf(FSbomChecks, aIndex);
    if (check.Outdated())
        LogItem(TLogLevel::llWarning, FCatalog[aIndex].Folder(), "SBOM outdated: " + check.Differences.front());
}

void TMainCommands::LogDropped(std::size_t aIndex)
{
    const THandAddedMembers& dropped = SbomCheckOf(FSbomChecks, aIndex).HandAdded;
    if (FCatalog[aIndex].Status() == TRadLibStatus::rsHasSbom && dropped.Count != 0)
        LogItem(TLogLevel::llWarning, FCatalog[aIndex].Folder(),
                "Rewritten without the members the writer never writes: " + HandAddedText(dropped));
}

void TMainCommands::LogScanWarnings()
{
    for (const TScanWarning& warning : FCatalog.Warnings())
        LogItem(TLogLevel::llWarning, warning.Item, warning.Message);
}

TCommandOutcome TMainCommands::Generate()
{
    if (Trim(FView.RootText()).empty() || FCatalog.Count() == 0) {
        Log(TLogLevel::llWarning, "Nothing to generate - run a scan first.");
        return TCommandOutcome::coNotRun;
    }
    if (RootChangedSinceScan()) {
        // The grid still shows the libraries of the last scan; writing them with the new root's version label,
        // or into the new root's folders, would mix two installations.
        Log(TLogLevel::llWarning, "The RAD Studio root was changed after the last scan - nothing was generated. "
                                  "Scan the new root first (Enter in the root field or \"Scan\").");
        return TCommandOutcome::coNotRun;
    }
    // What the scan left out gets no SBOM either, and what it guessed goes into every SBOM; say so here too, since
    // the scan before may have been silent.
    LogScanWarnings();
    LogGuesses();
    bool accessDenied = false;
    int created = 0;
    int skipped = 0;
    int errors = 0;
    int failedValidation = 0;
    {
        // Declared before the busy scope so that the cursor is restored first and the writer freed after it.
        const TSbomWrite writeSbom = FCore.CreateWriter(*FInstallation);
        TBusyScope busy(FView);
        const bool overwrite = FView.OverwriteChecked();
        const bool update = FView.UpdateChecked();
        for (std::size_t i = 0; i < FCatalog.Count(); ++i) {
            if (FView.Tick(i) != true)
                continue;
            const TRadLib& lib = FCatalog[i];
            if (lib.IsExternal())
                continue;
            LogGuesses(lib);
            const bool outdated = SbomCheckOf(FSbomChecks, i).Outdated();
            if (lib.Status() == TRadLibStatus::rsHasSbom && !overwrite && !(update && outdated)) {
                LogItem(TLogLevel::llInfo, lib.Folder(), "Skipped, SBOM exists: " + lib.SbomFile());
                ++skipped;
                // Said again here, so that nobody takes a skipped SBOM for a current one.
                LogOutdated(i);
                continue;
            }
            try {
                const std::string path = writeSbom(lib);
                ++created;
                if (ValidateAndLog(lib.Folder(), path))
                    LogItem(TLogLevel::llOk, lib.Folder(), "Created and validated: " + path);
                else
                    ++failedValidation;
                LogDropped(i);
            } catch (const std::exception& E) {
                LogItem(TLogLevel::llError, lib.Folder(), ErrorMessage(E));
                ++errors;
                // Only failures to create or open the file can be cured by more rights.
                if (dynamic_cast<const EInOutError*>(&E) != nullptr ||
                    dynamic_cast<const EFCreateError*>(&E) != nullptr)
                    accessDenied = true;
            }
        }
        Log(errors + failedValidation <= 0 ? TLogLevel::llOk : TLogLevel::llError,
            "Done: " + Num(created) + " created, " + Num(skipped) + " skipped, " + Num(errors) + " errors, " +
                Num(failedValidation) + " failed validation.");
    }
    const bool summaryOk = errors + failedValidation <= 0;
    const bool rescanOk = RunScan(false) == TCommandOutcome::coOk;
    if (accessDenied && !FCore.IsElevated() &&
        FView.AskYesNo("Some files could not be written (access denied).\r\nRestart the application as "
                       "administrator?"))
        FView.RestartElevated();
    return summaryOk && rescanOk ? TCommandOutcome::coOk : TCommandOutcome::coFailed;
}

bool TMainCommands::RootChangedSinceScan() const
{
    return FInstallation == nullptr || ComparableRoot(FView.RootText()) != FInstallation->Root();
}

TValidationReport TMainCommands::Validate()
{
    if (FCatalog.Count() == 0) {
        Log(TLogLevel::llWarning, "Nothing to validate - run a scan first.");
        return {};
    }
    return ValidateFiles(RecordedSbomFiles(), ScannedBoundary());
}

const TInstallationBoundary* TMainCommands::ScannedBoundary() const
{
    return FInstallation != nullptr ? &FInstallation->Boundary() : nullptr;
}

std::vector<std::pair<std::string, std::string>> TMainCommands::RecordedSbomFiles() const
{
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t i = 0; i < FCatalog.Count(); ++i) {
        const TRadLib& lib = FCatalog[i];
        if (!lib.SbomFile().empty())
            files.emplace_back(lib.Folder(), lib.SbomFile());
    }
    return files;
}

TValidationReport TMainCommands::ValidateFiles(const std::vector<std::pair<std::string, std::string>>& aItemsAndFiles,
                                               const TInstallationBoundary* aBoundary)
{
    TBusyScope busy(FView);
    TValidationReport report;
    int checked = 0;
    int withFindings = 0;
    for (const auto& [item, fileName] : aItemsAndFiles) {
        ++checked;
        if (FFileSink) {
            // The sink takes the file first, so that what it keeps of the findings is all there is of them
            // while they are logged.
            const TFindings& findings = FFileSink({item, fileName, FCore.ValidateFile(fileName, aBoundary)});
            if (!findings.empty())
                ++withFindings;
            LogFindings(item, fileName, findings);
            continue;
        }
        TFileFindings file{item, fileName, CheckAndLog(item, fileName, aBoundary)};
        if (!file.Findings.empty())
            ++withFindings;
        report.Files.push_back(std::move(file));
    }
    const bool ok = withFindings <= 0;
    Log(ok ? TLogLevel::llOk : TLogLevel::llError,
        "Validation done: " + Num(checked) + " file(s) checked, " + Num(withFindings) + " with findings.");
    report.Outcome = ok ? TCommandOutcome::coOk : TCommandOutcome::coFailed;
    return report;
}

bool TMainCommands::ValidateAndLog(const std::string& aItem, const std::string& aFileName)
{
    return CheckAndLog(aItem, aFileName, ScannedBoundary()).empty();
}

TFindings TMainCommands::CheckAndLog(const std::string& aItem, const std::string& aFileName,
                                     const TInstallationBoundary* aBoundary)
{
    TFindings findings = FCore.ValidateFile(aFileName, aBoundary);
    LogFindings(aItem, aFileName, findings);
    return findings;
}

void TMainCommands::LogFindings(const std::string& aItem, const std::string& aFileName, const TFindings& aFindings)
{
    if (aFindings.empty())
        return;
    LogItem(TLogLevel::llError, aItem,
            "Validation failed with " + Num(static_cast<int>(aFindings.size())) + " finding(s): " + aFileName);
    const std::size_t shown = std::min(aFindings.size(), FMaxFindingLines.value_or(aFindings.size()));
    for (std::size_t i = 0; i < shown; ++i)
        LogItem(TLogLevel::llError, aItem, "    " + aFindings[i].Line());
    if (shown < aFindings.size())
        LogItem(TLogLevel::llError, aItem,
                "    ... " + std::to_string(aFindings.size() - shown) + " more finding(s) left out");
}

}  // namespace Ledgerwick
