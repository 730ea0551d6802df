#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "validation/BomRefTable.h"
#include "validation/Finding.h"
#include "validation/FindingPath.h"
#include "validation/Vocabulary.h"
#include "json/Json.h"

namespace Ledgerwick {

/// True when a member's text is missing or empty, the usual test of a required value.
inline bool MissingOrEmpty(const std::optional<std::string_view>& aText)
{
    return !aText || aText->empty();
}

/// One rule pass over one parsed CycloneDX document. The vocabulary is borrowed from the loaded schemas, which
/// must outlive the run; a run checks one document, which must outlive Run, and is then dropped.
class TValidationRun {
public:
    explicit TValidationRun(const TVocabulary& aVocabulary);
    TValidationRun(const TValidationRun&) = delete;
    TValidationRun& operator=(const TValidationRun&) = delete;

    /// The findings for the document, in the order the rules produced them. A failure inside the pass ends it
    /// with a "<validator>" finding after those made until then; nothing in the document makes this raise.
    TFindings Run(const TJsonValue& aRoot);

private:
    // Every finding about the document is made here, from the path of the value it speaks of, which gives it
    // its place, its pointer and its position.
    void AddError(TFindingKind aKind, const TFindingPath& aPath, std::string_view aMessage);
    void AddWarning(TFindingKind aKind, const TFindingPath& aPath, std::string_view aMessage);
    static std::string NotInList(std::string_view aValue, const TEnumeration& aEnum);

    // Checks every element of a list that must be an array of objects: a list of another kind gives aNotArray
    // at the list's path (nothing when aNotArray is empty), an element of another kind gives aNotObject at its
    // item path, and every object goes to aCheck with its item path.
    template <typename TCheck>
    void EachObject(const TJsonValue& aList, const TFindingPath& aPath, std::string_view aNotArray,
                    std::string_view aNotObject, TCheck aCheck)
    {
        if (!aList.IsArray()) {
            if (!aNotArray.empty())
                AddError(TFindingKind::fkNotAnArray, aPath, aNotArray);
            return;
        }
        const auto elements = aList.Elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const TFindingPath itemPath(aPath, i, &elements[i]);
            if (elements[i].IsObject())
                aCheck(elements[i], itemPath);
            else
                AddError(TFindingKind::fkNotAnObject, itemPath, aNotObject);
        }
    }

    // The document pass.
    void RunSteps(const TJsonValue& aRoot);
    void CheckRootFields(const TJsonValue& aRoot);
    // The path of a member of the root that rules name by itself, such as "version": at the member's value, or
    // at the root when it is missing.
    static TFindingPath RootMember(const TJsonValue& aRoot, std::string_view aName);
    void CollectBomRefs(const TJsonValue& aValue, const TFindingPath& aWalkPath);
    void CheckMetadata(const TJsonValue& aMetadata);
    void CheckDependencies(const TJsonValue& aValue);

    // The component rules.
    void CheckComponents(const TJsonValue& aComponents, const TFindingPath& aPath);
    void CheckComponent(const TJsonValue& aValue, const TFindingPath& aPath);
    void CheckLicenses(const TJsonValue& aValue, const TFindingPath& aPath);
    void CheckLicense(const TJsonValue& aLicense, const TFindingPath& aPath);
    void CheckExternalReferences(const TJsonValue& aValue, const TFindingPath& aPath);
    void CheckHashes(const TJsonValue& aValue, const TFindingPath& aPath);
    void CheckProperties(const TJsonValue& aValue, const TFindingPath& aPath);

    // Whether the declared version has what a rule or its advice names; a document that declares none of the
    // carried versions is held to every rule.
    bool DeclaresFrom(int aMinor) const { return !FDeclaredMinor || *FDeclaredMinor >= aMinor; }
    bool LicenceChoiceApplies() const { return !FDeclaredMinor || *FDeclaredMinor == 5 || *FDeclaredMinor == 6; }

    const TVocabulary& FVocabulary;
    std::optional<int> FDeclaredMinor;
    TFindings FFindings;
    TBomRefTable FBomRefs;
};

}  // namespace Ledgerwick
