#include "validation/ValidationEntry.h"

#include "validation/ValidationRun.h"
#include "json/JsonReader.h"

namespace Ledgerwick {

std::vector<std::string> ValidateTextWith(TSchemaStore& aSchemas, std::string aJson)
{
    TSchemaView schemas;
    try {
        schemas = aSchemas.Ensure();
    } catch (const std::exception& failure) {
        return {std::string("error: <schema> - ") + failure.what()};
    }

    const std::optional<TJsonDocument> document = ParseJson(std::move(aJson));
    if (!document || !document->Root().IsObject())
        return {"error: <root> - document is not a valid JSON object"};

    TValidationRun run(*schemas.Vocabulary);
    return run.Run(document->Root());
}

}  // namespace Ledgerwick
