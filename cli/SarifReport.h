#pragma once

#include <string>
#include <vector>

#include "app/LogEntry.h"
#include "app/MainCommands.h"

namespace Ledgerwick {

/// The SARIF 2.1.0 log of a validation: one run for every file checked, one result per finding with its file
/// as artifact location and its place as logical location, a rule per kind of finding, and as notifications of
/// the run's invocation the log lines that are about no one file (the summary, a failed scan).
/// aExecutionSuccessful is false when the command could not check what it was asked to.
std::string ValidationReportSarif(const TValidationReport& aReport, const std::vector<TLogEntry>& aLog,
                                  bool aExecutionSuccessful);

}  // namespace Ledgerwick
