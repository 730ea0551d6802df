#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/LogEntry.h"
#include "app/MainCommands.h"
#include "cli/ReportStream.h"

namespace Ledgerwick {

class TJsonBuilder;

/// The member "log" of a report: every entry with its level, item and message.
void AddLogJson(TJsonBuilder& aBuilder, const std::vector<TLogEntry>& aLog);

/// The JSON text of a scan: studioRoot, catalogSource, every library in catalog order (with sbomOutdated and
/// sbomDifferences where its SBOM was compared), and the log.
std::string ScanReportJson(const std::string& aStudioRoot, const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks,
                           const std::vector<TLogEntry>& aLog);

/// The JSON report of a validation, written as it is made: each checked file as its check ends, with its
/// finding lines ("findings") and the same findings as objects ("details": level, rule, place, pointer, line,
/// column and message), then the log. The log, which repeats every finding line, is kept until the end with
/// those lines held as the findings they repeat, so that a run holds little more than its findings, each kept
/// compactly, however long their lines are.
class TValidationJsonReport {
public:
    explicit TValidationJsonReport(std::ostream& aOut);
    /// Writes the file and keeps its findings; answers them as kept, for the commands to log.
    const TFindings& AddFile(TFileFindings&& aFile);
    /// Keeps an entry of the log, in order; a line of a finding of the last file, as the commands log it after
    /// four blanks, is kept as that finding.
    void Log(const TLogEntry& aEntry);
    /// Ends the report with the log and, for a command that failed, "error" holding why; nothing may be added
    /// after it.
    void Finish(const std::optional<std::string>& aError = std::nullopt);

private:
    static constexpr std::size_t NoFile = static_cast<std::size_t>(-1);

    // An entry of the log, or one whose message is the line of finding Finding of kept file File after four
    // blanks.
    struct TKeptEntry {
        TLogEntry Entry;
        std::size_t File = NoFile;
        std::size_t Finding = 0;
    };

    void WriteFile(const TFileFindings& aFile);

    TReportStream FStream;
    TReportArray FFiles;
    std::vector<TKeptEntry> FLog;
    // Every file's findings, with the item it was logged under; the next finding of the last file that a log
    // entry may repeat.
    std::vector<std::pair<std::string, TFindings>> FKeptFindings;
    std::size_t FNextFinding = 0;
    const TFindings FNoFindings;
};

}  // namespace Ledgerwick
