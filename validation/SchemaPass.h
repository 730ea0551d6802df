#pragma once

#include "validation/Finding.h"
#include "validation/SchemaLibrary.h"
#include "json/Json.h"

namespace Ledgerwick {

/// The check of a document against the schema of the CycloneDX version it declares, after the rule pass over
/// the same document. Its findings follow the rule pass's, each an error; one at a place where the rule pass
/// has reported, or below such a place, is left out, so that a fault is told once. A "specVersion" that is not
/// one of the carried versions gives one finding that names the known ones, and no schema is applied.
class TSchemaPass {
public:
    TSchemaPass() = delete;

    /// Appends the schema's findings to aFindings, which holds the rule pass's. A schema that cannot be loaded
    /// gives one "<schema>" finding, a search the pattern engine gives up one "<validator>" finding; nothing
    /// in the document makes this raise.
    static void Run(TSchemaLibrary& aLibrary, const TJsonValue& aRoot, TFindings& aFindings);
};

}  // namespace Ledgerwick
