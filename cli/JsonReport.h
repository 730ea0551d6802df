#pragma once

#include <string>
#include <vector>

#include "app/LogEntry.h"
#include "app/MainCommands.h"

namespace Ledgerwick {

class TJsonBuilder;

/// The member "log" of a report: every entry with its level, item and message.
void AddLogJson(TJsonBuilder& aBuilder, const std::vector<TLogEntry>& aLog);

/// The JSON text of a scan: studioRoot, catalogSource, every library in catalog order (with sbomOutdated and
/// sbomDifferences where its SBOM was compared), and the log.
std::string ScanReportJson(const std::string& aStudioRoot, const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks,
                           const std::vector<TLogEntry>& aLog);

/// The JSON text of a validation: every checked file with its finding lines, and the log.
std::string ValidationReportJson(const TValidationReport& aReport, const std::vector<TLogEntry>& aLog);

}  // namespace Ledgerwick
