#include "validation/ValidationEntry.h"

#include "platform/JsonReader.h"
#include "validation/ValidationRun.h"

namespace Ledgerwick {

std::vector<std::string> ValidateTextWith(TSchemaStore& aSchemas, const std::string& aJson)
{
    TSchemaView schemas;
    try {
        schemas = aSchemas.Ensure();
    } catch (const std::exception& failure) {
        return {std::string("error: <schema> - ") + failure.what()};
    }

    const TJsonValue::Ptr root = ParseJson(aJson);
    if (!root || !root->IsObject())
        return {"error: <root> - document is not a valid JSON object"};

    TValidationRun run(schemas.BomSchema, schemas.SpdxIds);
    return run.Run(*root);
}

}  // namespace Ledgerwick
