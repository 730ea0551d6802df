#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/LogEntry.h"
#include "app/MainCommands.h"
#include "cli/ReportStream.h"

namespace Ledgerwick {

/// The SARIF 2.1.0 log of a validation, written as it is made: one run for every file checked, one result per
/// finding with its file as artifact location, its line and column (in Unicode code points) as region and its
/// place as logical location, a rule per kind of finding, and as notifications of the run's invocation the log
/// lines that are about no one file (the summary, a failed scan). Only one file's findings are in memory at a
/// time.
class TValidationSarifReport {
public:
    explicit TValidationSarifReport(std::ostream& aOut);
    /// Writes the file's results; answers its findings, kept until the next file, for the commands to log.
    const TFindings& AddFile(TFileFindings&& aFile);
    /// Ends the log; aExecutionSuccessful is false when the command could not check what it was asked to.
    void Finish(const std::vector<TLogEntry>& aLog, bool aExecutionSuccessful);

private:
    TReportStream FStream;
    TReportArray FResults;
    TFindings FLastFindings;
};

}  // namespace Ledgerwick
