/*
 * Counts the SBOMs of the libraries that are not external as missing, outdated or current, and
 * turns the counts into a verdict with its log entry. A missing SBOM is counted before its check
 * is asked for, so no library is counted twice.
 */
#include "cli/ScanCheck.h"

#include <string>
#include <vector>

namespace Ledgerwick {

namespace {

std::string Sboms(int aCount)
{
    return std::to_string(aCount) + (aCount == 1 ? " SBOM" : " SBOMs");
}

}  // namespace

TScanCheckResult CheckScannedSboms(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks)
{
    int missing = 0;
    int outdated = 0;
    int current = 0;
    // The index also picks the check, so aChecks must follow the order of aCatalog.
    for (std::size_t i = 0; i < aCatalog.Count(); ++i) {
        const TRadLib& lib = aCatalog[i];
        if (lib.IsExternal())
            continue;
        if (lib.Status() == TRadLibStatus::rsNoSbom)
            ++missing;
        else if (SbomCheckOf(aChecks, i).Outdated())
            ++outdated;
        else
            ++current;
    }
    // Without own libraries this passes with "0 SBOMs current".
    if (missing == 0 && outdated == 0)
        return {true, MakeLogEntry(TLogLevel::llOk, "", "Check passed: " + Sboms(current) + " current")};
    std::vector<std::string> parts;
    if (missing != 0)
        parts.push_back(Sboms(missing) + " missing");
    // The noun appears once: "2 SBOMs missing, 1 outdated", but "1 SBOM outdated" alone.
    if (outdated != 0)
        parts.push_back((parts.empty() ? Sboms(outdated) : std::to_string(outdated)) + " outdated");
    std::string message = "Check failed: " + parts.front();
    if (parts.size() > 1)
        message += ", " + parts.back();
    return {false, MakeLogEntry(TLogLevel::llError, "", message)};
}

}  // namespace Ledgerwick
