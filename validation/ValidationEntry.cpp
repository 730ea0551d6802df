#include "validation/ValidationEntry.h"

#include "validation/SchemaPass.h"
#include "validation/ValidationRun.h"
#include "json/JsonReader.h"

namespace Ledgerwick {

TFindings ValidateTextWith(TSchemaStore& aSchemas, std::string aJson, TValidationScope aScope)
{
    TSchemaView schemas;
    try {
        schemas = aSchemas.Ensure();
    } catch (const std::exception& failure) {
        TFindings findings;
        findings.Error(TFindingKind::fkSchemaUnavailable, "<schema>", failure.what());
        return findings;
    }

    const std::optional<TJsonDocument> document = ParseJson(std::move(aJson));
    if (!document || !document->Root().IsObject()) {
        TFindings findings;
        findings.Error(TFindingKind::fkNotAJsonObject, "<root>", "document is not a valid JSON object");
        return findings;
    }

    TValidationRun run(*schemas.Vocabulary);
    TFindings findings = run.Run(document->Root());
    if (aScope == TValidationScope::vsRulesAndSchema)
        TSchemaPass::Run(aSchemas.Library(), document->Root(), findings);
    return findings;
}

}  // namespace Ledgerwick
