#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/LogEntry.h"
#include "app/MainCommands.h"
#include "cli/ReportStream.h"

namespace Ledgerwick {

/// The JSON text of a scan: studioRoot, catalogSource, every library in catalog order (with sbomOutdated and
/// sbomDifferences where its SBOM was compared), and the log.
std::string ScanReportJson(const std::string& aStudioRoot, const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks,
                           const std::vector<TLogEntry>& aLog);

/// The JSON report of a validation, written as it is made: each checked file as its check ends, with its
/// finding lines ("findings") and the same findings as objects ("details": level, rule, place, pointer, line,
/// column and message), then the log. Only one file's findings are in memory at a time.
class TValidationJsonReport {
public:
    explicit TValidationJsonReport(std::ostream& aOut);
    void AddFile(const TFileFindings& aFile);
    /// Ends the report with the log; nothing may be added after it.
    void Finish(const std::vector<TLogEntry>& aLog);

private:
    TReportStream FStream;
    TReportArray FFiles;
};

}  // namespace Ledgerwick
