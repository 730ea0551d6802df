#include "validation/SchemaStore.h"

#include "platform/Exceptions.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "json/JsonReader.h"

namespace Ledgerwick {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

}  // namespace

std::string LoadResourceText(const std::string& aName)
{
    std::string_view bytes = ResourceBytes(aName);
    if (StartsWith(bytes, Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    return std::string(bytes);
}

// FLoadText is declared before FLibrary, so the loader is copied before it is moved from.
TSchemaStore::TSchemaStore(TTextLoader aLoadText) : FLoadText(aLoadText), FLibrary(std::move(aLoadText)) {}

TSchemaView TSchemaStore::Ensure()
{
    const std::lock_guard<std::mutex> lock(FLoadLock);
    if (!FBomSchema)
        Load();
    // After a failed SPDX load this happens at the next call, which then goes without licence identifiers.
    if (!FVocabulary)
        FVocabulary = std::make_unique<const TVocabulary>(&FBomSchema->Root(), FSpdxIds);
    return {&FBomSchema->Root(), FSpdxIds, FVocabulary.get()};
}

// Gives nullopt for text that is not JSON and leaves it to Load to decide whether that is an
// error.
std::optional<TJsonDocument> TSchemaStore::ParseSchema(const std::string& aResourceName)
{
    std::optional<TJsonDocument> schema = ParseJson(FLoadText(aResourceName));
    if (schema && !schema->Root().IsObject())
        throw EJsonTypeError("Resource " + aResourceName + " holds " + JsonKindName(schema->Root().Kind()) +
                             " where a JSON object is required");
    return schema;
}

void TSchemaStore::Load()
{
    FBomSchema = ParseSchema(BomSchemaResource);
    // FBomSchema is still empty here, so the next Ensure loads again.
    if (!FBomSchema)
        throw Exception("Bundled CycloneDX schema resource could not be parsed");
    FSpdxSchema = ParseSchema(SpdxSchemaResource);
    FSpdxIds = FSpdxSchema ? FSpdxSchema->Root().FindArray("enum") : nullptr;
}

TSchemaStore& ProcessSchemas()
{
    // Made at the first call; the language lets only one thread initialize it.
    static TSchemaStore schemas(LoadResourceText);
    return schemas;
}

TSchemaView EnsureSchemas()
{
    return ProcessSchemas().Ensure();
}

}  // namespace Ledgerwick
