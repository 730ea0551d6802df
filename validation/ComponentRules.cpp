/*
 * Checks one component and the lists inside it, reporting each finding at a path built up from the
 * caller's. CheckComponent is the entry: it judges the component's own members, hands each list to
 * its own check and calls itself for nested components. A list of the wrong kind ends that list's
 * check with one error, while a bad element is reported and skipped so that the rest are still
 * checked. The vocabularies and the hash pattern may be absent, and then just the comparison that
 * needs them is left out.
 */
#include "platform/Text.h"
#include "validation/MemberText.h"
#include "validation/SchemaVocabulary.h"
#include "validation/ValidationRun.h"

namespace Ledgerwick {

// The document's components, the metadata component and the components under metadata tools all
// come through here, so a rule changed here changes for all of them. A value that is not an object
// gets a single error and none of its members are read.
void TValidationRun::CheckComponent(const TJsonValue& aValue, const std::string& aPath)
{
    if (!aValue.IsObject()) {
        AddError(aPath, "component must be an object");
        return;
    }

    const auto type = MemberText(aValue, "type");
    // The missing case comes first because the branch after it dereferences type. An error about
    // absence stands at the component itself, one about a wrong value at the member.
    if (MissingOrEmpty(type))
        AddError(aPath, "component requires \"type\"");
    else if (FCompTypes != nullptr && !EnumContains(*FCompTypes, *type))
        AddError(aPath + "/type", NotInList(*type, *FCompTypes));

    const auto name = MemberText(aValue, "name");
    // An absent name is an error, but an empty one is just a warning, unlike an empty type, which
    // counts as missing.
    if (!name)
        AddError(aPath, "component requires \"name\"");
    else if (name->empty())
        AddWarning(aPath + "/name", "component name is empty");

    const auto purl = MemberText(aValue, "purl");
    if (purl && !StartsWith(*purl, "pkg:"))
        AddWarning(aPath + "/purl", "purl should start with \"pkg:\"");

    // Find is used here instead of ArrayMember so that a value of the wrong kind reaches the check
    // and is reported there.
    if (const TJsonValue* licenses = aValue.Find("licenses"))
        CheckLicenses(*licenses, aPath + "/licenses");
    if (const TJsonValue* references = aValue.Find("externalReferences"))
        CheckExternalReferences(*references, aPath + "/externalReferences");
    if (const TJsonValue* hashes = aValue.Find("hashes"))
        CheckHashes(*hashes, aPath + "/hashes");
    if (const TJsonValue* properties = aValue.Find("properties"))
        CheckProperties(*properties, aPath + "/properties");

    // A nested list that is not an array is left alone, unlike the document's own.
    if (const TJsonValue* components = ArrayMember(aValue, "components")) {
        const std::string path = aPath + "/components";
        // The path grows with each level: the second child of the document's first component is
        // checked at components[0]/components[1].
        for (std::size_t i = 0; i < components->Elements().size(); ++i)
            CheckComponent(*components->Elements()[i], ItemPath(path, i));
    }
}

// A list takes one of two forms: license entries, or a single expression. Entries are checked one
// by one while expressions are counted, and the form of the whole list is judged after the loop.
void TValidationRun::CheckLicenses(const TJsonValue& aValue, const std::string& aPath)
{
    if (!aValue.IsArray()) {
        AddError(aPath, "licenses must be an array");
        return;
    }
    const auto& entries = aValue.Elements();
    std::size_t expressions = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TJsonValue& entry = *entries[i];
        const std::string itemPath = ItemPath(aPath, i);
        if (!entry.IsObject()) {
            AddError(itemPath, "license entry must be an object");
            continue;
        }
        // Presence is what counts here, so an expression with empty text is still an expression.
        const bool hasExpression = MemberText(entry, "expression").has_value();
        if (hasExpression)
            ++expressions;
        if (const TJsonValue* license = ObjectMember(entry, "license"))
            CheckLicense(*license, itemPath + "/license");
        else if (!hasExpression)
            AddError(itemPath, "license entry requires \"license\" or \"expression\"");
    }
    // One expression beside one license gives 1 > 0 and 2 > 1, hence the error. A lone expression,
    // an empty list and three license entries pass. The size includes entries that were skipped as
    // non-objects.
    if (expressions > 0 && entries.size() > 1)
        AddError(aPath, "must be either a list of {license} objects or exactly one {expression} entry");
}

void TValidationRun::CheckLicense(const TJsonValue& aLicense, const std::string& aPath)
{
    const auto id = MemberText(aLicense, "id");
    const bool hasId = !MissingOrEmpty(id);
    const bool hasName = !MissingOrEmpty(MemberText(aLicense, "name"));
    // Equal flags mean both or neither. An id of "MIT" with an empty name passes, because the
    // empty name counts as not given.
    if (hasId == hasName)
        AddError(aPath, "exactly one of \"id\" or \"name\" is required");
    // Does not depend on the test above, so an unknown id that stands beside a name draws both
    // errors.
    if (hasId && FSpdxIds != nullptr && !EnumContains(*FSpdxIds, *id)) {
        std::string message = "\"";
        message.append(*id).append("\" is not a valid SPDX license id");
        AddError(aPath + "/id", message);
    }
    const auto acknowledgement = MemberText(aLicense, "acknowledgement");
    if (acknowledgement && FAcknowledgements != nullptr && !EnumContains(*FAcknowledgements, *acknowledgement))
        AddError(aPath + "/acknowledgement", NotInList(*acknowledgement, *FAcknowledgements));
}

// The url and type are judged separately, so a reference without either gets two errors at the
// same item path.
void TValidationRun::CheckExternalReferences(const TJsonValue& aValue, const std::string& aPath)
{
    if (!aValue.IsArray()) {
        AddError(aPath, "externalReferences must be an array");
        return;
    }
    for (std::size_t i = 0; i < aValue.Elements().size(); ++i) {
        const TJsonValue& reference = *aValue.Elements()[i];
        // The index is the position in the document's array, and skipped elements keep their
        // number.
        const std::string itemPath = ItemPath(aPath, i);
        if (!reference.IsObject()) {
            AddError(itemPath, "external reference must be an object");
            continue;
        }
        if (MissingOrEmpty(MemberText(reference, "url")))
            AddError(itemPath, "external reference requires \"url\"");
        const auto type = MemberText(reference, "type");
        if (MissingOrEmpty(type))
            AddError(itemPath, "external reference requires \"type\"");
        else if (FExtRefTypes != nullptr && !EnumContains(*FExtRefTypes, *type))
            AddError(itemPath + "/type", NotInList(*type, *FExtRefTypes));
    }
}

// Here too alg and content are independent: an unknown alg does not stop the content from being
// checked.
void TValidationRun::CheckHashes(const TJsonValue& aValue, const std::string& aPath)
{
    if (!aValue.IsArray()) {
        AddError(aPath, "hashes must be an array");
        return;
    }
    for (std::size_t i = 0; i < aValue.Elements().size(); ++i) {
        const TJsonValue& hash = *aValue.Elements()[i];
        const std::string itemPath = ItemPath(aPath, i);
        if (!hash.IsObject()) {
            AddError(itemPath, "hash must be an object");
            continue;
        }
        const auto alg = MemberText(hash, "alg");
        if (MissingOrEmpty(alg))
            AddError(itemPath, "hash requires \"alg\"");
        else if (FHashAlgs != nullptr && !EnumContains(*FHashAlgs, *alg))
            AddError(itemPath + "/alg", NotInList(*alg, *FHashAlgs));
        const auto content = MemberText(hash, "content");
        // The pattern sees the content alone; the length is not compared with what alg would call
        // for.
        if (MissingOrEmpty(content))
            AddError(itemPath, "hash requires \"content\"");
        else if (!FHashContentPattern.Empty() && !FHashContentPattern.Matches(*content))
            AddError(itemPath + "/content", "not a valid hash value");
    }
}

// Serves components and the document's metadata alike, which is why the path comes from the
// caller. A property's value is not looked at, just its name.
void TValidationRun::CheckProperties(const TJsonValue& aValue, const std::string& aPath)
{
    if (!aValue.IsArray()) {
        AddError(aPath, "properties must be an array");
        return;
    }
    for (std::size_t i = 0; i < aValue.Elements().size(); ++i) {
        const TJsonValue& property = *aValue.Elements()[i];
        const std::string itemPath = ItemPath(aPath, i);
        if (!property.IsObject()) {
            AddError(itemPath, "property must be an object");
            continue;
        }
        const auto name = MemberText(property, "name");
        if (!name)
            AddError(itemPath, "property requires \"name\"");
        else if (name->empty())
            AddWarning(itemPath + "/name", "property name is empty");
    }
}

}  // namespace Ledgerwick
