#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "validation/SchemaLibrary.h"
#include "validation/Vocabulary.h"
#include "json/Json.h"

namespace Ledgerwick {

/// Resource names of the two carried schemas.
inline constexpr const char* BomSchemaResource = "CDX_SCHEMA_BOM";
inline constexpr const char* SpdxSchemaResource = "CDX_SCHEMA_SPDX";

/// The whole content of one of the program's resources as UTF-8 text, without a leading byte-order mark.
/// Raises EResourceNotFound when there is no resource of that name.
std::string LoadResourceText(const std::string& aName);

/// What a validation reads from the loaded schemas; the schemas may be nullptr, the vocabulary is always there
/// once Ensure has returned.
struct TSchemaView {
    const TJsonValue* BomSchema = nullptr;
    const TJsonValue* SpdxIds = nullptr;
    const TVocabulary* Vocabulary = nullptr;
};

/// The parsed CycloneDX and SPDX schemas, loaded once through a text loader and kept for the store's life.
/// The load counts as done once the CycloneDX schema is held; until then every Ensure tries it again.
class TSchemaStore {
public:
    using TTextLoader = std::function<std::string(const std::string& aResourceName)>;

    explicit TSchemaStore(TTextLoader aLoadText);
    TSchemaStore(const TSchemaStore&) = delete;
    TSchemaStore& operator=(const TSchemaStore&) = delete;

    /// Loads the schemas unless the CycloneDX one is already held, then gives what a validation reads, with the
    /// vocabulary made from them once. Several
    /// threads may call it at once; the load runs in one of them while the others wait. Raises the loader's
    /// failure, EJsonTypeError for a schema that is JSON but no object, and Exception when the CycloneDX schema
    /// is not JSON.
    TSchemaView Ensure();

    /// The whole schemas of the carried versions, read through the same loader.
    TSchemaLibrary& Library() { return FLibrary; }

private:
    std::optional<TJsonDocument> ParseSchema(const std::string& aResourceName);
    void Load();

    TTextLoader FLoadText;
    std::mutex FLoadLock;
    std::optional<TJsonDocument> FBomSchema;
    std::optional<TJsonDocument> FSpdxSchema;
    // Part of FSpdxSchema, freed with it.
    const TJsonValue* FSpdxIds = nullptr;
    // Views into both schemas; made once the CycloneDX schema is held.
    std::unique_ptr<const TVocabulary> FVocabulary;
    TSchemaLibrary FLibrary;
};

/// The schemas of the process, read from the program's own resources and freed at program end.
TSchemaStore& ProcessSchemas();

/// Makes sure the schemas of the process are loaded and gives them; raises as TSchemaStore::Ensure does.
TSchemaView EnsureSchemas();

}  // namespace Ledgerwick
