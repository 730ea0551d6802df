#pragma once

#include "app/MainCommands.h"

namespace Ledgerwick {

/// Which findings fail a validation's exit status.
enum class TFailOn {
    foWarning,  ///< any finding
    foError     ///< findings of level error; a file with warnings alone passes
};

/// The outcome of a validation under aFailOn: the report's own under foWarning; under foError a run that failed
/// only on files whose findings are all warnings passes. A run that could not check what it was asked to
/// (aChecked false) keeps its outcome.
TCommandOutcome ValidationOutcome(const TValidationReport& aReport, bool aChecked, TFailOn aFailOn);

}  // namespace Ledgerwick
