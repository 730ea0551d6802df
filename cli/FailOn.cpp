/*
 * Turns a failed validation into a pass when its findings include no error.
 */
#include "cli/FailOn.h"

namespace Ledgerwick {

TCommandOutcome ValidationOutcome(const TValidationReport& aReport, bool aChecked, TFailOn aFailOn)
{
    // An unchecked run may hold no findings, which the loop below would take for a pass.
    if (aFailOn == TFailOn::foWarning || !aChecked || aReport.Outcome != TCommandOutcome::coFailed)
        return aReport.Outcome;
    for (const TFileFindings& file : aReport.Files)
        for (std::size_t i = 0; i < file.Findings.size(); ++i)
            if (file.Findings[i].Level == TFindingLevel::flError)
                return TCommandOutcome::coFailed;
    return TCommandOutcome::coOk;
}

}  // namespace Ledgerwick
