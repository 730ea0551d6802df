#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandCore.h"
#include "app/LogLevel.h"
#include "app/MainView.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"

namespace Ledgerwick {

/// How a command ended: its summary at level OK, a failure (an Error summary or a failed scan), or stopped
/// before doing anything (no root, nothing scanned yet).
enum class TCommandOutcome { coOk, coFailed, coNotRun };

/// The findings of one checked file; empty when it passed.
struct TFileFindings {
    std::string Item;
    std::string FileName;
    TFindings Findings;
};

struct TValidationReport {
    TCommandOutcome Outcome = TCommandOutcome::coNotRun;
    /// Every checked file in order; empty when the files went to a file sink instead.
    std::vector<TFileFindings> Files;
};

/// Takes each checked file as its check ends, in order, before its findings are logged, and answers the findings
/// as it keeps them, valid until its next call: the commands log them from there.
using TFileSink = std::function<const TFindings&(TFileFindings&& aFile)>;

/// The Scan, Generate and Validate commands of the main window, over the window's one catalog. Written once
/// for every face that shows them; each reports only through its view.
class TMainCommands {
public:
    TMainCommands(TMainView& aView, TCommandCore aCore);
    TMainCommands(const TMainCommands&) = delete;
    TMainCommands& operator=(const TMainCommands&) = delete;

    const TRadLibCatalog& Catalog() const { return FCatalog; }
    /// Beside each library of the catalog, in the same order: its SBOM compared with the one that would be
    /// written now. Filled by every successful scan, empty after a failed one.
    const TSbomChecks& SbomChecks() const { return FSbomChecks; }
    /// The installation of the last successful scan, which its libraries, checks and SBOM files belong to; null
    /// before the first and after a failed one.
    const std::shared_ptr<const TInstallation>& Installation() const { return FInstallation; }

    /// At most this many finding lines are logged per file, followed by one line that counts the others;
    /// no value logs them all. The findings that the commands answer are never cut.
    void SetMaxFindingLines(std::optional<std::size_t> aMax) { FMaxFindingLines = aMax; }

    /// Hands each file that Validate and ValidateFiles check to aSink as soon as its check ends; their reports
    /// then keep no file, so that a run holds the findings of one file at a time.
    void SetFileSink(TFileSink aSink) { FFileSink = std::move(aSink); }

    void LogItem(TLogLevel aLevel, const std::string& aItem, const std::string& aMessage);
    void Log(TLogLevel aLevel, const std::string& aMessage) { LogItem(aLevel, {}, aMessage); }

    /// Scans the installation of the trimmed root text, made for this scan, and compares the SBOMs found with those
    /// that would be written now. The verbose
    /// form logs the catalog used, what the scan left out, every version conflict, a summary and then every
    /// outdated SBOM; the silent one logs only failures.
    TCommandOutcome RunScan(bool aVerbose);
    TCommandOutcome Scan() { return RunScan(true); }

    /// Logs what the last scan left out, writes and checks the SBOM of every ticked library (one that has an
    /// SBOM only when overwriting, or when updating and the SBOM is outdated), logs a summary, rescans silently and,
    /// after failed writes without administrator rights, offers the elevated restart. The SBOMs are written for the
    /// root of the last scan only: when the root field names another one, it writes nothing and logs why.
    TCommandOutcome Generate();

    /// True when the root text, trimmed and without a trailing delimiter, names another root than the last
    /// successful scan, or nothing was scanned yet: a Generate now would mix two installations.
    bool RootChangedSinceScan() const;

    /// Every SBOM file that the last scan recorded, under its library's folder, in catalog order, external
    /// libraries included: what Validate checks.
    std::vector<std::pair<std::string, std::string>> RecordedSbomFiles() const;

    /// Checks every SBOM file that the last scan recorded, in catalog order, external libraries included, inside
    /// the boundary of the scan's installation.
    TValidationReport Validate();

    /// Checks the files in order, each reported under its item, and logs the Validate summary. The files belong
    /// to no installation and are read as named.
    TValidationReport ValidateFiles(const std::vector<std::pair<std::string, std::string>>& aItemsAndFiles)
    {
        return ValidateFiles(aItemsAndFiles, nullptr);
    }

    /// Checks one file of the last scan's installation (one named by no scan is read as named) and logs its
    /// findings under aItem; true when there were none.
    bool ValidateAndLog(const std::string& aItem, const std::string& aFileName);

private:
    TValidationReport ValidateFiles(const std::vector<std::pair<std::string, std::string>>& aItemsAndFiles,
                                    const TInstallationBoundary* aBoundary);
    TFindings CheckAndLog(const std::string& aItem, const std::string& aFileName,
                          const TInstallationBoundary* aBoundary);
    void LogFindings(const std::string& aItem, const std::string& aFileName, const TFindings& aFindings);
    const TInstallationBoundary* ScannedBoundary() const;
    void LogScanSummary();
    void LogScanWarnings();
    void LogOutdated(std::size_t aIndex);
    /// What the last scan guessed about the installation, and about one library.
    void LogGuesses();
    void LogGuesses(const TRadLib& aLib);
    /// After an SBOM was rewritten: the members of the old file that the new one lacks, which the scan found.
    void LogDropped(std::size_t aIndex);

    TMainView& FView;
    TCommandCore FCore;
    TRadLibCatalog FCatalog;
    TSbomChecks FSbomChecks;
    std::shared_ptr<const TInstallation> FInstallation;
    std::optional<std::size_t> FMaxFindingLines;
    TFileSink FFileSink;
};

}  // namespace Ledgerwick
