#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Exceptions.h"
#include "validation/SchemaNode.h"
#include "validation/SpecVersion.h"
#include "json/Json.h"

namespace Ledgerwick {

/// A carried schema file that cannot be used: not JSON, a keyword of a form the vocabulary does not have, a
/// reference that leads nowhere, a pattern that does not compile.
class ESchemaError : public Exception {
public:
    explicit ESchemaError(const std::string& aMessage) : Exception(aMessage) {}
    const char* ClassName() const noexcept override { return "ESchemaError"; }
};

/// The resource that carries a schema file, by the file's name ("bom-1.5.schema.json"); "" for a file the
/// program does not carry.
std::string SchemaFileResource(std::string_view aFileName);

/// The schema files of every carried CycloneDX version and the files they reference, read through a text
/// loader, each at its first use, and compiled once into TSchemaNode trees that live as long as the library.
/// References ("$ref") resolve by file name and JSON pointer; nested "$id"s do not change the base.
class TSchemaLibrary {
public:
    using TTextLoader = std::function<std::string(const std::string& aResourceName)>;

    explicit TSchemaLibrary(TTextLoader aLoadText);
    TSchemaLibrary(const TSchemaLibrary&) = delete;
    TSchemaLibrary& operator=(const TSchemaLibrary&) = delete;
    ~TSchemaLibrary();

    /// The compiled schema of CycloneDX 1.aMinor (FirstKnownMinor to LastKnownMinor), compiled with everything
    /// it references at the first call and kept. Several threads may call it at once. Raises the loader's
    /// failure or ESchemaError; a later call tries again.
    const TSchemaNode& VersionSchema(int aMinor);

private:
    const TJsonValue& FileRoot(const std::string& aFileName);
    const TSchemaNode* Compile(const TJsonValue& aSchema, const std::string& aFileName);
    void CompileKeywords(TSchemaNode& aNode, const TJsonValue& aSchema, const std::string& aFileName);
    const TSchemaNode* Resolve(std::string_view aRef, const std::string& aFileName);
    void CheckReferenceChains() const;

    TTextLoader FLoadText;
    std::mutex FLock;
    std::map<std::string, TJsonDocument> FFiles;
    std::unordered_map<const TJsonValue*, std::unique_ptr<TSchemaNode>> FNodes;
    std::array<const TSchemaNode*, LastKnownMinor + 1> FVersions{};
};

}  // namespace Ledgerwick
