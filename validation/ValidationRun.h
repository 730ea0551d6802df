#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Json.h"
#include "validation/Pattern.h"

namespace Ledgerwick {

/// Hashes strings and string views alike, so that lookups by a view into the document need no copy.
struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view aText) const noexcept { return std::hash<std::string_view>()(aText); }
};

/// One rule pass over one parsed CycloneDX document. The vocabulary is borrowed from the parsed schemas,
/// which must outlive the run; a run checks one document and is then dropped.
class TValidationRun {
public:
    /// Either argument may be nullptr; a vocabulary that is not there skips the checks that would use it.
    TValidationRun(const TJsonValue* aBomSchema, const TJsonValue* aSpdxIds);
    TValidationRun(const TValidationRun&) = delete;
    TValidationRun& operator=(const TValidationRun&) = delete;

    /// The findings for the document, in the order the rules produced them. A failure inside the pass ends it
    /// with a "<validator>" finding after those made until then; nothing in the document makes this raise.
    std::vector<std::string> Run(const TJsonValue& aRoot);

private:
    void AddError(std::string_view aPath, std::string_view aMessage);
    void AddWarning(std::string_view aPath, std::string_view aMessage);
    std::string NotInList(std::string_view aValue, const TJsonValue& aEnum) const;

    // The document pass.
    void RunSteps(const TJsonValue& aRoot);
    void CheckRootFields(const TJsonValue& aRoot);
    void CollectBomRefs(const TJsonValue& aValue, std::string& aWalkPath);
    void CheckMetadata(const TJsonValue& aMetadata);
    void CheckLifecycles(const TJsonValue& aLifecycles);
    void CheckDependencies(const TJsonValue& aValue);

    // The component rules.
    void CheckComponent(const TJsonValue& aValue, const std::string& aPath);
    void CheckLicenses(const TJsonValue& aValue, const std::string& aPath);
    void CheckLicense(const TJsonValue& aLicense, const std::string& aPath);
    void CheckExternalReferences(const TJsonValue& aValue, const std::string& aPath);
    void CheckHashes(const TJsonValue& aValue, const std::string& aPath);
    void CheckProperties(const TJsonValue& aValue, const std::string& aPath);

    std::vector<std::string> FFindings;
    std::unordered_map<std::string, std::int32_t, TTextHash, std::equal_to<>> FBomRefs;
    const TJsonValue* FCompTypes;
    const TJsonValue* FExtRefTypes;
    const TJsonValue* FHashAlgs;
    const TJsonValue* FLifecyclePhases;
    const TJsonValue* FAcknowledgements;
    const TJsonValue* FSpdxIds;
    TPattern FSerialPattern;
    TPattern FHashContentPattern;
};

/// The item path of element i of a list at a path: the path, "[", i and "]".
std::string ItemPath(const std::string& aPath, std::size_t aIndex);

}  // namespace Ledgerwick
