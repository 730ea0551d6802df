#pragma once

#include <functional>
#include <string>
#include <vector>

#include "validation/Finding.h"
#include "validation/FindingPath.h"
#include "validation/SchemaNode.h"
#include "json/Json.h"

namespace Ledgerwick {

/// One finding of the schema: its kind, the value it is about (for a missing member, the object that lacks
/// it), its place, the JSON pointer of the place and its message.
struct TSchemaFinding {
    TFindingKind Kind;
    const TJsonValue* About;
    std::string Place;
    std::string Pointer;
    std::string Message;
};

/// The checks of a compiled schema over one document. Each keyword that a value breaks gives a finding at the
/// value's place, except that a value of the wrong type gets only that finding, and of the forms of "anyOf" and
/// "oneOf" only the one with the fewest findings (the first of equals) is reported when none fits. Places are
/// those of the rule pass ("components[2]/hashes[0]/alg"); the document itself is "<root>".
class TSchemaEvaluator {
public:
    TSchemaEvaluator() = delete;

    using TSink = std::function<void(TSchemaFinding&& aFinding)>;

    /// Hands each finding of the document against the schema to aSink as it is made, in the order of the
    /// document's values, so that a document with a great many keeps none of them here. Raises EPatternError
    /// when the regular-expression engine gives up on a search.
    static void Evaluate(const TSchemaNode& aSchema, const TJsonValue& aRoot, const TSink& aSink);
};

}  // namespace Ledgerwick
