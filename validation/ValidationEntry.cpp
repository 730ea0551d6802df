/*
 * Validates one JSON text from start to end: it obtains the schemas, parses the text, runs the
 * rule pass and, if asked, the schema pass into the same findings. A schema store that fails or a
 * text that is no JSON object ends the work early with a single finding.
 */
#include "validation/ValidationEntry.h"

#include "validation/SchemaPass.h"
#include "validation/ValidationRun.h"
#include "json/JsonReader.h"

namespace Ledgerwick {

TFindings ValidateTextWith(TSchemaStore& aSchemas, std::string aJson, TValidationScope aScope)
{
    TSchemaView schemas;
    try {
        // Comes before parsing, so a store that fails is reported even when the text is no JSON
        // either.
        schemas = aSchemas.Ensure();
    } catch (const std::exception& failure) {
        TFindings findings;
        findings.Error(TFindingKind::fkSchemaUnavailable, "<schema>", failure.what());
        return findings;
    }

    const TJsonRead read = ReadJson(std::move(aJson));
    if (!read.Document || !read.Document->Root().IsObject()) {
        // A text that is no JSON is where reading stopped, another value where it begins.
        const TTextPosition position =
            read.Document ? PositionAt(read.Document->Source(), read.Document->Root().Offset()) : read.Stop;
        TFindings findings;
        findings.Error(TFindingKind::fkNotAJsonObject, "<root>", "document is not a valid JSON object", position);
        return findings;
    }

    TValidationRun run(*schemas.Vocabulary);
    TFindings findings = run.Run(read.Document->Root());
    if (aScope == TValidationScope::vsRulesAndSchema)
        TSchemaPass::Run(aSchemas.Library(), read.Document->Root(), findings);
    // Comes last so that it covers the findings of both passes.
    findings.Locate(read.Document->Source());
    return findings;
}

}  // namespace Ledgerwick
