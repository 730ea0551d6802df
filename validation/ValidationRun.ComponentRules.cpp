/*
 * Applies the rules for a component and for the lists hanging from it, adding to the findings of
 * the run. CheckComponent is the centre: it tests its own members, hands licences, external
 * references, hashes and properties to a method each, and goes back through CheckComponents for
 * nested components. The list methods lean on EachObject for the array and object tests, so their
 * lambdas see objects only. A vocabulary or pattern test is skipped when the schema did not supply
 * its list or pattern.
 */
#include "validation/ValidationRun.h"
#include "platform/Text.h"

namespace Ledgerwick {

// Expects an array, which the callers get from FindArray. The elements are not filtered here,
// since CheckComponent itself reports one that is no object.
void TValidationRun::CheckComponents(const TJsonValue& aComponents, const TFindingPath& aPath)
{
    const auto elements = aComponents.Elements();
    for (std::size_t i = 0; i < elements.size(); ++i)
        CheckComponent(elements[i], TFindingPath(aPath, i, &elements[i]));
}

void TValidationRun::CheckComponent(const TJsonValue& aValue, const TFindingPath& aPath)
{
    if (!aValue.IsObject()) {
        AddError(TFindingKind::fkNotAnObject, aPath, "component must be an object");
        return;
    }

    // A missing or empty type is reported at the component, an unlisted one at the member itself.
    // The order of the branches also guards *type, which may be read only once it is known to
    // exist.
    const auto type = aValue.FindText("type");
    if (MissingOrEmpty(type))
        AddError(TFindingKind::fkRequiredMember, aPath, "component requires \"type\"");
    else if (FVocabulary.CompTypes && !FVocabulary.CompTypes->Contains(*type))
        AddError(TFindingKind::fkNotInVocabulary, TFindingPath(aPath, "type", aValue.Find("type")),
                 NotInList(*type, *FVocabulary.CompTypes));

    // Unlike an empty type, an empty name is only a warning; a missing one is an error.
    const auto name = aValue.FindText("name");
    if (!name)
        AddError(TFindingKind::fkRequiredMember, aPath, "component requires \"name\"");
    else if (name->empty())
        AddWarning(TFindingKind::fkEmptyName, TFindingPath(aPath, "name", aValue.Find("name")),
                   "component name is empty");

    // The purl is optional, so its absence gives nothing, but an empty one lacks the prefix and is
    // warned about.
    const auto purl = aValue.FindText("purl");
    if (purl && !StartsWith(*purl, "pkg:"))
        AddWarning(TFindingKind::fkPurlScheme, TFindingPath(aPath, "purl", aValue.Find("purl")),
                   "purl should start with \"pkg:\"");

    // These four lookups use Find and not FindArray, so that a value of another kind still reaches
    // EachObject and is reported as not being an array.
    if (const TJsonValue* licenses = aValue.Find("licenses"))
        CheckLicenses(*licenses, TFindingPath(aPath, "licenses", licenses));
    if (const TJsonValue* references = aValue.Find("externalReferences"))
        CheckExternalReferences(*references, TFindingPath(aPath, "externalReferences", references));
    if (const TJsonValue* hashes = aValue.Find("hashes"))
        CheckHashes(*hashes, TFindingPath(aPath, "hashes", hashes));
    if (const TJsonValue* properties = aValue.Find("properties"))
        CheckProperties(*properties, TFindingPath(aPath, "properties", properties));

    // A nested list that is not an array is left alone, unlike the document's own.
    if (const TJsonValue* components = aValue.FindArray("components"))
        CheckComponents(*components, TFindingPath(aPath, "components", components));
}

void TValidationRun::CheckLicenses(const TJsonValue& aValue, const TFindingPath& aPath)
{
    // Counted during the walk and judged after it, because the rule concerns the list as a whole.
    // In a 1.5 document one license and one expression give a count of 1 and a size of 2, which is
    // an error; a lone expression has size 1 and passes. Two expressions fail as well. For a value
    // that is no array the count stays 0 and the rule is not applied.
    std::size_t expressions = 0;
    EachObject(aValue, aPath, "licenses must be an array", "license entry must be an object",
               [&](const TJsonValue& aEntry, const TFindingPath& aItemPath) {
                   // Tests presence only, so an empty expression counts too. An entry with both
                   // forms is counted as an expression and still has its license checked.
                   const bool hasExpression = aEntry.FindText("expression").has_value();
                   if (hasExpression)
                       ++expressions;
                   if (const TJsonValue* license = aEntry.FindObject("license"))
                       CheckLicense(*license, TFindingPath(aItemPath, "license", license));
                   else if (!hasExpression)
                       AddError(TFindingKind::fkLicenseForm, aItemPath,
                                "license entry requires \"license\" or \"expression\"");
               });
    // Only 1.5 and 1.6 rule out a list that mixes licences and expressions.
    if (expressions > 0 && aValue.Elements().size() > 1 && LicenceChoiceApplies())
        AddError(TFindingKind::fkLicenseForm, aPath,
                 "must be either a list of {license} objects or exactly one {expression} entry");
}

void TValidationRun::CheckLicense(const TJsonValue& aLicense, const TFindingPath& aPath)
{
    const auto id = aLicense.FindText("id");
    const bool hasId = !MissingOrEmpty(id);
    const bool hasName = !MissingOrEmpty(aLicense.FindText("name"));
    // Equal flags mean both or neither: an id "MIT" beside a name gives true == true, an empty
    // object false == false. An empty text counts as not given.
    if (hasId == hasName)
        AddError(TFindingKind::fkLicenseForm, aPath, "exactly one of \"id\" or \"name\" is required");
    // Runs even after the error above, so a license with a name and an unknown id gets two
    // findings.
    if (hasId && FVocabulary.SpdxIds && !FVocabulary.SpdxIds->Contains(*id)) {
        std::string message = "\"";
        message.append(CutForFinding(*id)).append("\" is not a valid SPDX license id");
        AddError(TFindingKind::fkUnknownSpdxLicense, TFindingPath(aPath, "id", aLicense.Find("id")), message);
    }
    // Optional, so absence is no finding, but a text that is present goes to the lookup even when
    // it is empty.
    const auto acknowledgement = aLicense.FindText("acknowledgement");
    if (acknowledgement && FVocabulary.Acknowledgements && !FVocabulary.Acknowledgements->Contains(*acknowledgement))
        AddError(TFindingKind::fkNotInVocabulary,
                 TFindingPath(aPath, "acknowledgement", aLicense.Find("acknowledgement")),
                 NotInList(*acknowledgement, *FVocabulary.Acknowledgements));
}

void TValidationRun::CheckExternalReferences(const TJsonValue& aValue, const TFindingPath& aPath)
{
    EachObject(aValue, aPath, "externalReferences must be an array", "external reference must be an object",
               [&](const TJsonValue& aReference, const TFindingPath& aItemPath) {
                   // The url and the type are tested independently: an empty object gives two
                   // findings, both at the reference. Of the url only its presence is tested, not
                   // its form.
                   if (MissingOrEmpty(aReference.FindText("url")))
                       AddError(TFindingKind::fkRequiredMember, aItemPath, "external reference requires \"url\"");
                   const auto type = aReference.FindText("type");
                   if (MissingOrEmpty(type))
                       AddError(TFindingKind::fkRequiredMember, aItemPath, "external reference requires \"type\"");
                   else if (FVocabulary.ExtRefTypes && !FVocabulary.ExtRefTypes->Contains(*type))
                       AddError(TFindingKind::fkNotInVocabulary,
                                TFindingPath(aItemPath, "type", aReference.Find("type")),
                                NotInList(*type, *FVocabulary.ExtRefTypes));
               });
}

void TValidationRun::CheckHashes(const TJsonValue& aValue, const TFindingPath& aPath)
{
    EachObject(aValue, aPath, "hashes must be an array", "hash must be an object",
               [&](const TJsonValue& aHash, const TFindingPath& aItemPath) {
                   const auto alg = aHash.FindText("alg");
                   if (MissingOrEmpty(alg))
                       AddError(TFindingKind::fkRequiredMember, aItemPath, "hash requires \"alg\"");
                   else if (FVocabulary.HashAlgs && !FVocabulary.HashAlgs->Contains(*alg))
                       AddError(TFindingKind::fkNotInVocabulary, TFindingPath(aItemPath, "alg", aHash.Find("alg")),
                                NotInList(*alg, *FVocabulary.HashAlgs));
                   // Tested whatever came of "alg", and with the same pattern for every algorithm,
                   // so the length a particular algorithm calls for is not compared here.
                   const auto content = aHash.FindText("content");
                   const TPattern& pattern = FVocabulary.HashContentPattern;
                   if (MissingOrEmpty(content))
                       AddError(TFindingKind::fkRequiredMember, aItemPath, "hash requires \"content\"");
                   else if (!pattern.Empty() && !pattern.Matches(*content))
                       AddError(TFindingKind::fkHashContent, TFindingPath(aItemPath, "content", aHash.Find("content")),
                                "not a valid hash value");
               });
}

void TValidationRun::CheckProperties(const TJsonValue& aValue, const TFindingPath& aPath)
{
    EachObject(aValue, aPath, "properties must be an array", "property must be an object",
               [&](const TJsonValue& aProperty, const TFindingPath& aItemPath) {
                   // Follows the name rule of components: missing is an error, empty a warning.
                   // The property's value is not looked at.
                   const auto name = aProperty.FindText("name");
                   if (!name)
                       AddError(TFindingKind::fkRequiredMember, aItemPath, "property requires \"name\"");
                   else if (name->empty())
                       AddWarning(TFindingKind::fkEmptyName, TFindingPath(aItemPath, "name", aProperty.Find("name")),
                                  "property name is empty");
               });
}

}  // namespace Ledgerwick
