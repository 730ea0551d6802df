#include "validation/SchemaStore.h"

#include "platform/Exceptions.h"
#include "platform/JsonReader.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

const char* KindName(TJsonKind aKind)
{
    switch (aKind) {
    case TJsonKind::jkNull:
        return "null";
    case TJsonKind::jkFalse:
    case TJsonKind::jkTrue:
        return "a boolean";
    case TJsonKind::jkNumber:
        return "a number";
    case TJsonKind::jkString:
        return "a string";
    case TJsonKind::jkArray:
        return "an array";
    default:
        return "an object";
    }
}

}  // namespace

std::string LoadResourceText(const std::string& aName)
{
    std::string_view bytes = ResourceBytes(aName);
    if (StartsWith(bytes, Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    return std::string(bytes);
}

TSchemaStore::TSchemaStore(TTextLoader aLoadText) : FLoadText(std::move(aLoadText)) {}

TSchemaView TSchemaStore::Ensure()
{
    const std::lock_guard<std::mutex> lock(FLoadLock);
    if (!FBomSchema)
        Load();
    return {FBomSchema.get(), FSpdxIds};
}

TJsonValue::Ptr TSchemaStore::ParseSchema(const std::string& aResourceName)
{
    TJsonValue::Ptr schema = ParseJson(FLoadText(aResourceName));
    if (schema && !schema->IsObject())
        throw EJsonTypeError("Resource " + aResourceName + " holds " + KindName(schema->Kind()) +
                             " where a JSON object is required");
    return schema;
}

void TSchemaStore::Load()
{
    FBomSchema = ParseSchema(BomSchemaResource);
    if (!FBomSchema)
        throw Exception("Bundled CycloneDX schema resource could not be parsed");
    FSpdxSchema = ParseSchema(SpdxSchemaResource);
    const TJsonValue* ids = FSpdxSchema ? FSpdxSchema->Find("enum") : nullptr;
    FSpdxIds = ids != nullptr && ids->IsArray() ? ids : nullptr;
}

TSchemaStore& ProcessSchemas()
{
    static TSchemaStore schemas(LoadResourceText);
    return schemas;
}

TSchemaView EnsureSchemas()
{
    return ProcessSchemas().Ensure();
}

}  // namespace Ledgerwick
