#pragma once

#include <string>

#include "validation/Finding.h"
#include "validation/Ledgerwick.CdxValidator.h"
#include "validation/SchemaStore.h"

namespace Ledgerwick {

/// ValidateText with the vocabulary of a given schema store: the "<schema>" finding when the store cannot
/// load, the "<root>" finding when the text is no JSON object, else the findings of one rule pass and, unless
/// aScope says rules only, those of the schema of the declared version after them (TSchemaPass). The text is
/// taken over, so that a caller who passes it on needs no copy.
TFindings ValidateTextWith(TSchemaStore& aSchemas, std::string aJson,
                           TValidationScope aScope = TValidationScope::vsRulesAndSchema);

}  // namespace Ledgerwick
