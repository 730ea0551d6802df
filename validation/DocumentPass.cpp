/*
 * Takes a parsed document through the validation steps in a fixed order: root fields, collection
 * of bom-refs, metadata, components, dependencies. The steps share FBomRefs, which CollectBomRefs
 * fills by walking the whole tree and CheckDependencies reads to resolve references, so the walk
 * has to come first. Components found at the root or under metadata go to CheckComponent. A failed
 * check adds a finding and the later steps still run, so one pass gathers the problems of all
 * parts.
 */
#include <charconv>
#include <cstdint>
#include <unordered_set>

#include "validation/MemberText.h"
#include "validation/SchemaVocabulary.h"
#include "validation/ValidationRun.h"

namespace Ledgerwick {

namespace {

// A version passes when it is a JSON number whose literal is a signed 64-bit decimal integer of at least 1.
bool IsValidVersion(const TJsonValue& aVersion)
{
    // A version written as the string "1" fails here.
    if (!aVersion.IsNumber())
        return false;
    const std::string& literal = aVersion.Text();
    std::int64_t value = 0;
    // from_chars stops at the first character that does not fit, so success alone is not enough.
    // For 1.5 it reads 1 and stops at the point, and the comparison of end rejects it; 1e3 fails
    // the same way. A literal beyond 64 bits comes back with an error.
    const auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    return error == std::errc() && end == literal.data() + literal.size() && value >= 1;
}

std::string Quoted(std::string_view aText)
{
    std::string text = "\"";
    text.append(aText).append("\"");
    return text;
}

std::string UnresolvedReference(std::string_view aReference)
{
    return Quoted(aReference) + " does not match any bom-ref in this document";
}

}  // namespace

void TValidationRun::RunSteps(const TJsonValue& aRoot)
{
    CheckRootFields(aRoot);

    // Every bom-ref is known before the dependencies are checked, wherever it stands in the document.
    std::string walkPath;
    CollectBomRefs(aRoot, walkPath);

    // ObjectMember gives null both for an absent member and for one of another kind. Find tells
    // the two apart, so absent metadata passes and a wrong kind is an error.
    if (const TJsonValue* metadata = ObjectMember(aRoot, "metadata"))
        CheckMetadata(*metadata);
    else if (aRoot.Find("metadata") != nullptr)
        AddError("metadata", "must be an object");

    if (const TJsonValue* components = ArrayMember(aRoot, "components")) {
        const std::string path = "components";
        for (std::size_t i = 0; i < components->Elements().size(); ++i)
            CheckComponent(*components->Elements()[i], ItemPath(path, i));
    } else if (aRoot.Find("components") != nullptr) {
        AddError("components", "must be an array");
    }

    if (const TJsonValue* dependencies = aRoot.Find("dependencies"))
        CheckDependencies(*dependencies);
}

// The four fields are judged independently. bomFormat and specVersion are required, while version
// and serialNumber may be absent. The value of specVersion is not compared with anything.
void TValidationRun::CheckRootFields(const TJsonValue& aRoot)
{
    const auto bomFormat = MemberText(aRoot, "bomFormat");
    if (MissingOrEmpty(bomFormat))
        AddError("bomFormat", "required field missing");
    else if (*bomFormat != "CycloneDX")
        AddError("bomFormat", "must be \"CycloneDX\"");

    if (MissingOrEmpty(MemberText(aRoot, "specVersion")))
        AddError("specVersion", "required field missing");

    const TJsonValue* version = aRoot.Find("version");
    if (version != nullptr && !IsValidVersion(*version))
        AddError("version", "must be an integer >= 1");

    const auto serialNumber = MemberText(aRoot, "serialNumber");
    // With no pattern at hand, any serial number passes.
    if (serialNumber && !FSerialPattern.Empty() && !FSerialPattern.Matches(*serialNumber))
        AddError("serialNumber", "does not match pattern " + FSerialPattern.Text());
}

// Looks into every object and array, not just components, so a bom-ref counts wherever it stands.
// On return aWalkPath is as the caller passed it.
void TValidationRun::CollectBomRefs(const TJsonValue& aValue, std::string& aWalkPath)
{
    // One path buffer serves the whole walk: each level appends its step and cuts it off again.
    const std::size_t length = aWalkPath.size();
    if (aValue.IsObject()) {
        const auto bomRef = MemberText(aValue, "bom-ref");
        if (!MissingOrEmpty(bomRef)) {
            auto entry = FBomRefs.find(*bomRef);
            if (entry == FBomRefs.end())
                entry = FBomRefs.emplace(*bomRef, 0).first;
            // The count is tested before it is raised: it is 0 at the first object, 1 at the
            // second, which gets the error, and 2 at the third, which stays silent. A bom-ref used
            // three times thus gives one error.
            if (entry->second == 1)
                AddError(aWalkPath, "duplicate bom-ref " + Quoted(*bomRef));
            ++entry->second;
        }
        for (const auto& member : aValue.Members()) {
            // From "/components[0]", 14 bytes long, the step "/licenses" makes 23, and the resize
            // returns it to 14. Without that the next member's path would be added behind this
            // one.
            aWalkPath.append("/").append(member.Name);
            CollectBomRefs(*member.Value, aWalkPath);
            aWalkPath.resize(length);
        }
    } else if (aValue.IsArray()) {
        for (std::size_t i = 0; i < aValue.Elements().size(); ++i) {
            aWalkPath.append("[").append(std::to_string(i)).append("]");
            CollectBomRefs(*aValue.Elements()[i], aWalkPath);
            aWalkPath.resize(length);
        }
    }
}

// A lifecycles or tools member of an unexpected kind is passed over without a finding, while
// component and properties are handed on whatever their kind and reported by their own checks.
void TValidationRun::CheckMetadata(const TJsonValue& aMetadata)
{
    if (const TJsonValue* lifecycles = ArrayMember(aMetadata, "lifecycles"))
        CheckLifecycles(*lifecycles);

    // The array form gets the warning alone; its entries are not checked. In the object form, the
    // components are checked like any others.
    if (ArrayMember(aMetadata, "tools") != nullptr) {
        AddWarning("metadata/tools", "legacy tools array is deprecated - use tools.components");
    } else if (const TJsonValue* tools = ObjectMember(aMetadata, "tools")) {
        if (const TJsonValue* components = ArrayMember(*tools, "components")) {
            const std::string path = "metadata/tools/components";
            for (std::size_t i = 0; i < components->Elements().size(); ++i)
                CheckComponent(*components->Elements()[i], ItemPath(path, i));
        }
    }

    // Presence is enough for the warning, whatever the value.
    if (aMetadata.Find("manufacture") != nullptr)
        AddWarning("metadata/manufacture", "deprecated since 1.6 - use \"manufacturer\"");

    if (const TJsonValue* component = aMetadata.Find("component"))
        CheckComponent(*component, "metadata/component");

    if (const TJsonValue* properties = aMetadata.Find("properties"))
        CheckProperties(*properties, "metadata/properties");
}

// Expects an array, which the caller has made sure of through ArrayMember.
void TValidationRun::CheckLifecycles(const TJsonValue& aLifecycles)
{
    const std::string path = "metadata/lifecycles";
    for (std::size_t i = 0; i < aLifecycles.Elements().size(); ++i) {
        const TJsonValue& lifecycle = *aLifecycles.Elements()[i];
        const std::string itemPath = ItemPath(path, i);
        if (!lifecycle.IsObject()) {
            AddError(itemPath, "lifecycle must be an object");
            continue;
        }
        const auto phase = MemberText(lifecycle, "phase");
        // A lifecycle with just a name also reaches the second branch, so phase must be tested
        // again there before it is dereferenced.
        if (MissingOrEmpty(phase) && MissingOrEmpty(MemberText(lifecycle, "name")))
            AddError(itemPath, "lifecycle requires \"phase\" or \"name\"");
        else if (!MissingOrEmpty(phase) && FLifecyclePhases != nullptr && !EnumContains(*FLifecyclePhases, *phase))
            AddError(itemPath + "/phase", NotInList(*phase, *FLifecyclePhases));
    }
}

// Needs FBomRefs complete; a reference to a bom-ref not yet collected would be reported as
// unresolved.
void TValidationRun::CheckDependencies(const TJsonValue& aValue)
{
    if (!aValue.IsArray()) {
        AddError("dependencies", "dependencies must be an array");
        return;
    }
    const std::string path = "dependencies";
    // Holds views and not copies, so the texts of the refs must stay in place until the loop ends.
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < aValue.Elements().size(); ++i) {
        const TJsonValue& dependency = *aValue.Elements()[i];
        const std::string itemPath = ItemPath(path, i);
        if (!dependency.IsObject()) {
            AddError(itemPath, "dependency must be an object");
            continue;
        }
        const auto ref = MemberText(dependency, "ref");
        if (MissingOrEmpty(ref)) {
            AddError(itemPath, "dependency requires \"ref\"");
            continue;
        }
        if (!FBomRefs.contains(*ref))
            AddError(itemPath + "/ref", UnresolvedReference(*ref));
        // insert reports false for a ref already in the set, so three entries for one ref give two
        // warnings, one at each repeat. An unresolved ref is entered too and can draw both
        // findings.
        if (!seen.insert(*ref).second)
            AddWarning(itemPath + "/ref", "duplicate dependency entry for " + Quoted(*ref));
        if (const TJsonValue* dependsOn = ArrayMember(dependency, "dependsOn")) {
            for (std::size_t j = 0; j < dependsOn->Elements().size(); ++j) {
                // Empty bom-refs are not collected, so an empty target is unresolved like an
                // unknown one. Each such target gets its own error, for example at
                // dependencies[0]/dependsOn[2].
                const std::string_view target = ElementText(*dependsOn->Elements()[j]);
                if (!FBomRefs.contains(target))
                    AddError(ItemPath(itemPath + "/dependsOn", j), UnresolvedReference(target));
            }
        }
    }
}

}  // namespace Ledgerwick
