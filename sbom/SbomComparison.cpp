#include "sbom/SbomComparison.h"

#include "platform/Text.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "json/JsonReader.h"

namespace Ledgerwick {

namespace {

using TText = std::optional<std::string_view>;

// A reason is one line of a log or one hint of the grid, whatever a hand-edited file holds.
constexpr std::size_t MaxShownCharacters = 256;

std::string Shown(TText aValue)
{
    return aValue ? CutToCharacters(*aValue, MaxShownCharacters) : "(none)";
}

TText TextOf(const TJsonValue* aObject, std::string_view aKey)
{
    return aObject != nullptr ? aObject->FindText(aKey) : std::nullopt;
}

void CompareText(std::vector<std::string>& aReasons, const std::string& aLabel, TText aOld, TText aNew)
{
    if (aOld != aNew)
        aReasons.push_back(aLabel + ": " + Shown(aOld) + " -> " + Shown(aNew));
}

const TJsonValue* Subject(const TJsonValue& aDocument)
{
    const TJsonValue* metadata = aDocument.FindObject("metadata");
    return metadata != nullptr ? metadata->FindObject("component") : nullptr;
}

// The first element of the array that is an object whose member aKey has the text aText.
const TJsonValue* FindElement(const TJsonValue* aArray, std::string_view aKey, TText aText)
{
    if (aArray == nullptr || !aText)
        return nullptr;
    for (const TJsonValue& element : aArray->Elements())
        if (element.FindText(aKey) == aText)
            return &element;
    return nullptr;
}

const TJsonValue* MetadataArray(const TJsonValue& aDocument, std::string_view aKey)
{
    const TJsonValue* metadata = aDocument.FindObject("metadata");
    return metadata != nullptr ? metadata->FindArray(aKey) : nullptr;
}

// The tool entries, in the form of CycloneDX 1.5 and later (an object with components) or the older array.
const TJsonValue* Tools(const TJsonValue& aDocument)
{
    const TJsonValue* metadata = aDocument.FindObject("metadata");
    if (metadata == nullptr)
        return nullptr;
    if (const TJsonValue* tools = metadata->FindObject("tools"))
        return tools->FindArray("components");
    return metadata->FindArray("tools");
}

void CompareSubject(std::vector<std::string>& aReasons, const TJsonValue& aExisting, const TJsonValue& aCurrent)
{
    const TJsonValue* old = Subject(aExisting);
    const TJsonValue* now = Subject(aCurrent);
    for (const char* key : {"name", "version", "description", "group", "purl", "bom-ref", "copyright"})
        CompareText(aReasons, key, TextOf(old, key), TextOf(now, key));
}

void CompareProperties(std::vector<std::string>& aReasons, const TJsonValue& aExisting, const TJsonValue& aCurrent)
{
    const TJsonValue* current = MetadataArray(aCurrent, "properties");
    if (current == nullptr)
        return;
    const TJsonValue* existing = MetadataArray(aExisting, "properties");
    for (const TJsonValue& property : current->Elements()) {
        const TText name = property.FindText("name");
        const TJsonValue* old = FindElement(existing, "name", name);
        CompareText(aReasons, "property " + Shown(name), TextOf(old, "value"), property.FindText("value"));
    }
}

void CompareIdeTool(std::vector<std::string>& aReasons, const TJsonValue& aExisting, const TJsonValue& aCurrent)
{
    const TJsonValue* now = FindElement(Tools(aCurrent), "publisher", VendorPublisher);
    if (now == nullptr)
        return;
    const TJsonValue* old = FindElement(Tools(aExisting), "publisher", VendorPublisher);
    CompareText(aReasons, "tool name", TextOf(old, "name"), now->FindText("name"));
    CompareText(aReasons, "tool version", TextOf(old, "version"), now->FindText("version"));
}

std::vector<std::string_view> DependsOn(const TJsonValue& aDocument)
{
    const TJsonValue* entry =
        FindElement(aDocument.FindArray("dependencies"), "ref", TextOf(Subject(aDocument), "bom-ref"));
    std::vector<std::string_view> purls;
    if (const TJsonValue* dependsOn = entry != nullptr ? entry->FindArray("dependsOn") : nullptr)
        for (const TJsonValue& purl : dependsOn->Elements())
            purls.push_back(purl.ElementText());
    return purls;
}

// The package URL without its version, by which a dependency whose version moved is recognised.
std::string_view Unversioned(std::string_view aPurl)
{
    return aPurl.substr(0, aPurl.find('@'));
}

void CompareDependencies(std::vector<std::string>& aReasons, const TJsonValue& aExisting, const TJsonValue& aCurrent)
{
    // Sets, since a hand-edited file may name any number of dependencies.
    const std::vector<std::string_view> old = DependsOn(aExisting);
    const std::vector<std::string_view> now = DependsOn(aCurrent);
    const std::unordered_set<std::string_view> oldSet(old.begin(), old.end());
    const std::unordered_set<std::string_view> nowSet(now.begin(), now.end());
    std::vector<std::string_view> removed;
    std::unordered_set<std::string_view> removedSet;
    for (std::string_view purl : old)
        if (!nowSet.contains(purl) && removedSet.insert(purl).second)
            removed.push_back(purl);
    std::unordered_map<std::string_view, std::size_t> removedByName;
    for (std::size_t i = removed.size(); i-- > 0;)
        removedByName[Unversioned(removed[i])] = i;
    std::vector<bool> paired(removed.size(), false);
    for (std::string_view purl : now) {
        if (oldSet.contains(purl))
            continue;
        const auto match = removedByName.find(Unversioned(purl));
        if (match != removedByName.end() && !paired[match->second]) {
            paired[match->second] = true;
            aReasons.push_back("dependency changed: " + Shown(removed[match->second]) + " -> " + Shown(purl));
        } else {
            aReasons.push_back("dependency added: " + Shown(purl));
        }
    }
    for (std::size_t i = 0; i < removed.size(); ++i)
        if (!paired[i])
            aReasons.push_back("dependency removed: " + Shown(removed[i]));
}

}  // namespace

std::vector<std::string> SbomDifferences(const TJsonValue& aExisting, const TJsonValue& aCurrent)
{
    std::vector<std::string> reasons;
    CompareSubject(reasons, aExisting, aCurrent);
    CompareProperties(reasons, aExisting, aCurrent);
    CompareIdeTool(reasons, aExisting, aCurrent);
    CompareDependencies(reasons, aExisting, aCurrent);
    return reasons;
}

std::vector<std::string> CompareSbomText(std::string aText, const TInstallationFacts& aFacts, const TRadLib& aLib)
{
    return CheckSbomText(std::move(aText), aFacts, aLib).Differences;
}

TSbomTextCheck CheckSbomText(std::string aText, const TInstallationFacts& aFacts, const TRadLib& aLib)
{
    const std::optional<TJsonDocument> existing = ParseJson(std::move(aText));
    if (!existing)
        return {{"not a CycloneDX document (no JSON text)"}, {}};
    if (!existing->Root().IsObject() || existing->Root().FindText("bomFormat") != "CycloneDX")
        return {{"not a CycloneDX document"}, HandAddedMembers(existing->Root())};
    return {SbomDifferences(existing->Root(), BuildSbomDocument(aFacts, aLib).Root()),
            HandAddedMembers(existing->Root())};
}

}  // namespace Ledgerwick
