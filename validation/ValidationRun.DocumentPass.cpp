/*
 * Runs the rule pass over a whole document in a fixed order: declared version, root fields, the
 * collecting of bom-refs, then metadata, components and dependencies. CollectBomRefs fills
 * FBomRefs, which CheckDependencies later searches and marks. Metadata and the top-level list both
 * lead into the component rules, through CheckComponent or CheckComponents. Apart from an
 * exception, a finding in one step does not keep the next from running.
 */
#include "validation/ValidationRun.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "validation/SpecVersion.h"

namespace Ledgerwick {

namespace {

// A version passes when it is a JSON number whose literal is a signed 64-bit decimal integer of at least 1.
bool IsValidVersion(const TJsonValue& aVersion)
{
    // Text() gives the characters of a string as well, so without this test the string "1" would
    // pass.
    if (!aVersion.IsNumber())
        return false;
    const std::string_view literal = aVersion.Text();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // The end test turns away what is only partly an integer: for 1.0 or 1e2 the conversion stops
    // after the 1. The literal 9223372036854775808 fails as out of range, and 0 and -1 fail the
    // last comparison.
    return error == std::errc() && end == literal.data() + literal.size() && value >= 1;
}

std::string Quoted(std::string_view aText)
{
    std::string text = "\"";
    text.append(CutForFinding(aText)).append("\"");
    return text;
}

std::string UnresolvedReference(std::string_view aReference)
{
    return Quoted(aReference) + " does not match any bom-ref in this document";
}

}  // namespace

void TValidationRun::RunSteps(const TJsonValue& aRoot)
{
    // Must be set before the rules run, since DeclaresFrom and LicenceChoiceApplies read it; while
    // it is empty they answer true for every document.
    FDeclaredMinor = DeclaredMinor(aRoot);
    CheckRootFields(aRoot);

    // Every bom-ref is known before the dependencies are checked, wherever it stands in the document.
    CollectBomRefs(aRoot, TFindingPath("", &aRoot));

    // Absent metadata is no finding. The second lookup tells that case from a member that is
    // present but no object; the components below are handled the same way.
    if (const TJsonValue* metadata = aRoot.FindObject("metadata"))
        CheckMetadata(*metadata);
    else if (aRoot.Find("metadata") != nullptr)
        AddError(TFindingKind::fkNotAnObject, RootMember(aRoot, "metadata"), "must be an object");

    if (const TJsonValue* components = aRoot.FindArray("components"))
        CheckComponents(*components, TFindingPath("components", components));
    else if (aRoot.Find("components") != nullptr)
        AddError(TFindingKind::fkNotAnArray, RootMember(aRoot, "components"), "must be an array");

    // Needs no test of its kind here, as EachObject reports a value that is no array.
    if (const TJsonValue* dependencies = aRoot.Find("dependencies"))
        CheckDependencies(*dependencies);
}

void TValidationRun::CheckRootFields(const TJsonValue& aRoot)
{
    const auto bomFormat = aRoot.FindText("bomFormat");
    if (MissingOrEmpty(bomFormat))
        AddError(TFindingKind::fkRequiredMember, RootMember(aRoot, "bomFormat"), "required field missing");
    else if (*bomFormat != "CycloneDX")
        AddError(TFindingKind::fkBomFormat, RootMember(aRoot, "bomFormat"), "must be \"CycloneDX\"");

    // Tests presence only: a text such as "9.9" passes this rule and leaves FDeclaredMinor empty,
    // so the rules bound to a version all apply.
    if (MissingOrEmpty(aRoot.FindText("specVersion")))
        AddError(TFindingKind::fkRequiredMember, RootMember(aRoot, "specVersion"), "required field missing");

    const TJsonValue* version = aRoot.Find("version");
    if (version != nullptr && !IsValidVersion(*version))
        AddError(TFindingKind::fkBomVersion, RootMember(aRoot, "version"), "must be an integer >= 1");

    const auto serialNumber = aRoot.FindText("serialNumber");
    const TPattern& pattern = FVocabulary.SerialPattern;
    if (serialNumber && !pattern.Empty() && !pattern.Matches(*serialNumber))
        AddError(TFindingKind::fkSerialNumber, RootMember(aRoot, "serialNumber"),
                 "does not match pattern " + pattern.Text());
}

// Descends into every member and element, whatever its name, so a bom-ref counts as known wherever
// it stands and not only on components. A duplicate is reported at the object that carries it.
void TValidationRun::CollectBomRefs(const TJsonValue& aValue, const TFindingPath& aWalkPath)
{
    if (aValue.IsObject()) {
        const auto bomRef = aValue.FindText("bom-ref");
        if (!MissingOrEmpty(bomRef)) {
            // Takes the count from before this sighting. Counting from 0, three objects with the
            // same bom-ref see 0, 1 and 2, and only the one that sees 1 adds a finding, so a
            // repeated reference is reported once.
            const std::int32_t seen = FBomRefs.Insert(*bomRef).Count++;
            if (seen == 1)
                AddError(TFindingKind::fkDuplicateBomRef, aWalkPath, "duplicate bom-ref " + Quoted(*bomRef));
        }
        for (const TJsonMember& member : aValue.Members())
            CollectBomRefs(member.Value(), TFindingPath(aWalkPath, member.Name(), &member.Value()));
    } else if (aValue.IsArray()) {
        const auto elements = aValue.Elements();
        for (std::size_t i = 0; i < elements.size(); ++i)
            CollectBomRefs(elements[i], TFindingPath(aWalkPath, i, &elements[i]));
    }
}

void TValidationRun::CheckMetadata(const TJsonValue& aMetadata)
{
    // A value that is no array is passed over here, which is why EachObject gets an empty text for
    // that case.
    if (const TJsonValue* lifecycles = aMetadata.FindArray("lifecycles")) {
        EachObject(
            *lifecycles, TFindingPath("metadata/lifecycles", lifecycles), {}, "lifecycle must be an object",
            [&](const TJsonValue& aLifecycle, const TFindingPath& aItemPath) {
                const auto phase = aLifecycle.FindText("phase");
                const auto& phases = FVocabulary.LifecyclePhases;
                // Either member is enough: a name without a phase passes both branches. A phase
                // that is given must be in the list even when there is a name too.
                if (MissingOrEmpty(phase) && MissingOrEmpty(aLifecycle.FindText("name")))
                    AddError(TFindingKind::fkRequiredMember, aItemPath, "lifecycle requires \"phase\" or \"name\"");
                else if (!MissingOrEmpty(phase) && phases && !phases->Contains(*phase))
                    AddError(TFindingKind::fkNotInVocabulary,
                             TFindingPath(aItemPath, "phase", aLifecycle.Find("phase")), NotInList(*phase, *phases));
            });
    }

    // The tools object is there from 1.5 on, the manufacturer from 1.6 on: only then is the older form advised
    // against.
    if (const TJsonValue* legacyTools = aMetadata.FindArray("tools")) {
        // In a 1.4 document the array gives no finding; from 1.5 on, or with no known version, it
        // gives one warning. Its entries are not examined, unlike tools.components below.
        if (DeclaresFrom(5))
            AddWarning(TFindingKind::fkDeprecated, TFindingPath("metadata/tools", legacyTools),
                       "legacy tools array is deprecated - use tools.components");
    } else if (const TJsonValue* tools = aMetadata.FindObject("tools")) {
        if (const TJsonValue* components = tools->FindArray("components"))
            CheckComponents(*components, TFindingPath("metadata/tools/components", components));
    }

    if (const TJsonValue* manufacture = aMetadata.Find("manufacture"); manufacture != nullptr && DeclaresFrom(6))
        AddWarning(TFindingKind::fkDeprecated, TFindingPath("metadata/manufacture", manufacture),
                   "deprecated since 1.6 - use \"manufacturer\"");

    // Handed on whatever its kind, because CheckComponent reports a value that is no object.
    if (const TJsonValue* component = aMetadata.Find("component"))
        CheckComponent(*component, TFindingPath("metadata/component", component));

    if (const TJsonValue* properties = aMetadata.Find("properties"))
        CheckProperties(*properties, TFindingPath("metadata/properties", properties));
}

void TValidationRun::CheckDependencies(const TJsonValue& aValue)
{
    // The refs seen so far are marked in FBomRefs; only those that resolve nowhere need a set of their own.
    TTextSet seenUnresolved;
    EachObject(aValue, TFindingPath("dependencies", &aValue), "dependencies must be an array",
               "dependency must be an object", [&](const TJsonValue& aDependency, const TFindingPath& aItemPath) {
                   const auto ref = aDependency.FindText("ref");
                   if (MissingOrEmpty(ref)) {
                       AddError(TFindingKind::fkRequiredMember, aItemPath, "dependency requires \"ref\"");
                       // Without a ref the entry is left here, so its dependsOn list is not
                       // checked either.
                       return;
                   }
                   // A pointer into the table, not a copy, so that the mark set below is still
                   // there when a later entry names the same ref.
                   TBomRefTable::TUse* const known = FBomRefs.Find(*ref);
                   bool seen = false;
                   const TFindingPath refPath(aItemPath, "ref", aDependency.Find("ref"));
                   if (known == nullptr) {
                       AddError(TFindingKind::fkUnresolvedReference, refPath, UnresolvedReference(*ref));
                       // The insertion reports false when the text is already in the set. An
                       // unresolved ref listed twice thus gives an error each time and a duplicate
                       // warning the second time.
                       seen = !seenUnresolved.insert(*ref).second;
                   } else {
                       // Sets the mark and returns its former value in one step: false for the
                       // first entry with this ref, true for each later one, which is then warned
                       // about.
                       seen = std::exchange(known->IsDependencyRef, true);
                   }
                   if (seen)
                       AddWarning(TFindingKind::fkDuplicateDependency, refPath,
                                  "duplicate dependency entry for " + Quoted(*ref));
                   // Checked for duplicate and unresolved entries too. Each target that matches no
                   // bom-ref gets its own error at its index; a target listed twice is not
                   // reported as a duplicate.
                   if (const TJsonValue* dependsOn = aDependency.FindArray("dependsOn")) {
                       const TFindingPath listPath(aItemPath, "dependsOn", dependsOn);
                       const auto targets = dependsOn->Elements();
                       for (std::size_t j = 0; j < targets.size(); ++j) {
                           const std::string_view target = targets[j].ElementText();
                           if (FBomRefs.Find(target) == nullptr)
                               AddError(TFindingKind::fkUnresolvedReference, TFindingPath(listPath, j, &targets[j]),
                                        UnresolvedReference(target));
                       }
                   }
               });
}

}  // namespace Ledgerwick
