#pragma once

#include "app/LogEntry.h"
#include "app/SbomChecks.h"
#include "catalog/Ledgerwick.Catalog.h"

namespace Ledgerwick {

/// What scan --check found, as the last line of its log.
struct TScanCheckResult {
    /// No SBOM of the installation's own libraries is missing or outdated.
    bool Passed = false;
    /// "Check passed: N SBOM(s) current" at level OK, or "Check failed: " with how many SBOMs are missing and
    /// how many outdated at level Error.
    TLogEntry Entry;
};

/// The check over the libraries of a scan that are not external, with the checks of their SBOMs.
TScanCheckResult CheckScannedSboms(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks);

}  // namespace Ledgerwick
