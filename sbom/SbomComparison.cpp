#include "sbom/SbomComparison.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "sbom/SbomFacts.h"
#include "json/JsonReader.h"

namespace Ledgerwick {

namespace {

using TText = std::optional<std::string_view>;

// A reason is one line of a log or one hint of the grid, whatever a hand-edited file holds.
constexpr std::size_t MaxShownCharacters = 256;

std::string Shown(TText aValue)
{
    // An absent text shows as "(none)", an empty one as nothing at all, so the two can be told
    // apart.
    return aValue ? CutToCharacters(*aValue, MaxShownCharacters) : "(none)";
}

TText TextOf(const TJsonValue* aObject, std::string_view aKey)
{
    return aObject != nullptr ? aObject->FindText(aKey) : std::nullopt;
}

std::string Shown(const TSeenText& aValue)
{
    return aValue.Present ? CutToCharacters(aValue.Head, MaxShownCharacters) : "(none)";
}

void CompareText(std::vector<std::string>& aReasons, const std::string& aLabel, const TSeenText& aOld, TText aNew)
{
    if (!aOld.Equals(aNew))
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
    // Without a text to look for there is no match; otherwise an element lacking the member would
    // equal the absent text and be taken.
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

void CompareSubject(std::vector<std::string>& aReasons, const TSbomFacts& aExisting, const TJsonValue& aCurrent)
{
    const TJsonValue* now = Subject(aCurrent);
    for (std::size_t i = 0; i < SubjectKeyCount; ++i)
        CompareText(aReasons, SubjectKeys[i], aExisting.Subject[i], TextOf(now, SubjectKeys[i]));
}

void CompareProperties(std::vector<std::string>& aReasons, const TSbomFacts& aExisting, const TJsonValue& aCurrent)
{
    const TJsonValue* current = MetadataArray(aCurrent, "properties");
    if (current == nullptr)
        return;
    static const TSeenText none;
    for (const TJsonValue& property : current->Elements()) {
        const TText name = property.FindText("name");
        const auto old = name ? aExisting.Properties.find(*name) : aExisting.Properties.end();
        CompareText(aReasons, "property " + Shown(name), old != aExisting.Properties.end() ? old->second : none,
                    property.FindText("value"));
    }
}

void CompareIdeTool(std::vector<std::string>& aReasons, const TSbomFacts& aExisting, const TJsonValue& aCurrent)
{
    const TJsonValue* now = FindElement(Tools(aCurrent), "publisher", VendorPublisher);
    if (now == nullptr)
        return;
    CompareText(aReasons, "tool name", aExisting.ToolName, now->FindText("name"));
    CompareText(aReasons, "tool version", aExisting.ToolVersion, now->FindText("version"));
}

std::vector<std::string_view> DependsOn(const TJsonValue& aDocument)
{
    // Each document is searched with its own subject's bom-ref, so a library whose version moved
    // still has its dependencies compared one by one.
    const TJsonValue* entry =
        FindElement(aDocument.FindArray("dependencies"), "ref", TextOf(Subject(aDocument), "bom-ref"));
    std::vector<std::string_view> purls;
    if (const TJsonValue* dependsOn = entry != nullptr ? entry->FindArray("dependsOn") : nullptr)
        for (const TJsonValue& purl : dependsOn->Elements())
            purls.push_back(purl.ElementText());
    return purls;
}

void CompareDependencies(std::vector<std::string>& aReasons, const TSbomFacts& aExisting, const TJsonValue& aCurrent)
{
    // Sets, since a hand-edited file may name any number of dependencies; the reader kept of the existing ones
    // what tells them apart from the writer's, each once.
    const TDependsOnFacts& old = aExisting.DependsOn;
    const std::vector<std::string_view> now = DependsOn(aCurrent);
    std::unordered_map<std::string_view, std::size_t> removedByName;
    for (std::size_t i = old.Others.size(); i-- > 0;)
        if (const auto name = DependencyName(old.Others[i], old.Cut[i]))
            removedByName[*name] = i;
    std::vector<bool> paired(old.Others.size(), false);
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (k < old.Written.size() && old.Written[k])
            continue;
        const std::string_view purl = now[k];
        const auto match = removedByName.find(*DependencyName(purl));
        if (match != removedByName.end() && !paired[match->second]) {
            paired[match->second] = true;
            aReasons.push_back("dependency changed: " + Shown(old.Others[match->second]) + " -> " + Shown(purl));
        } else {
            aReasons.push_back("dependency added: " + Shown(purl));
        }
    }
    // The others kept for their names alone stand after the first ones, so any of them that pairs with none is
    // beyond the ones named.
    std::size_t listed = 0;
    bool more = old.More;
    for (std::size_t i = 0; i < old.Others.size(); ++i) {
        if (paired[i])
            continue;
        if (i < old.FirstCount && listed < MaxListedRemovedDependencies) {
            aReasons.push_back("dependency removed: " + Shown(old.Others[i]));
            ++listed;
        } else {
            more = true;
        }
    }
    if (more)
        aReasons.push_back("more dependencies removed");
}

// The longest text of the current document that a comparison reads, so that every text of the existing one is
// kept far enough to tell it apart and to show its start.
std::size_t TextLimit(const TJsonValue& aValue)
{
    std::size_t limit = 4 * (MaxShownCharacters + 1);
    if (const auto text = aValue.MemberText())
        limit = std::max(limit, text->size() + 1);
    for (const TJsonValue& element : aValue.Elements())
        limit = std::max(limit, TextLimit(element));
    for (const TJsonMember& member : aValue.Members())
        limit = std::max(limit, TextLimit(member.Value()));
    return limit;
}

std::vector<std::string> PropertyNames(const TJsonValue& aCurrent)
{
    std::vector<std::string> names;
    if (const TJsonValue* properties = MetadataArray(aCurrent, "properties"))
        for (const TJsonValue& property : properties->Elements())
            if (const TText name = property.FindText("name"))
                names.emplace_back(*name);
    return names;
}

// Hands one reading to both readers.
class TBothReaders : public TJsonEvents {
public:
    TBothReaders(TJsonEvents& aFirst, TJsonEvents& aSecond) : FFirst(aFirst), FSecond(aSecond) {}

    std::size_t TextLimit() const override { return std::max(FFirst.TextLimit(), FSecond.TextLimit()); }
    void Restart() override
    {
        FFirst.Restart();
        FSecond.Restart();
    }
    void BeginObject() override
    {
        FFirst.BeginObject();
        FSecond.BeginObject();
    }
    void BeginArray() override
    {
        FFirst.BeginArray();
        FSecond.BeginArray();
    }
    void End() override
    {
        FFirst.End();
        FSecond.End();
    }
    void Key(const TJsonText& aName) override
    {
        FFirst.Key(aName);
        FSecond.Key(aName);
    }
    void String(const TJsonText& aText) override
    {
        FFirst.String(aText);
        FSecond.String(aText);
    }
    void Number(const TJsonText& aLiteral) override
    {
        FFirst.Number(aLiteral);
        FSecond.Number(aLiteral);
    }
    void Bool(bool aValue) override
    {
        FFirst.Bool(aValue);
        FSecond.Bool(aValue);
    }
    void Null() override
    {
        FFirst.Null();
        FSecond.Null();
    }

private:
    TJsonEvents& FFirst;
    TJsonEvents& FSecond;
};

}  // namespace

std::vector<std::string> CompareSbomText(std::string aText, const TInstallationFacts& aFacts, const TRadLib& aLib)
{
    return CheckSbomText(std::move(aText), aFacts, aLib).Differences;
}

TSbomTextCheck CheckSbomText(std::string aText, const TInstallationFacts& aFacts, const TRadLib& aLib)
{
    // The existing document is read value by value and only what the comparison needs is kept: its model would
    // cost many times the text.
    const TJsonDocument current = BuildSbomDocument(aFacts, aLib);
    const TJsonValue& now = current.Root();
    const std::size_t limit = TextLimit(now);
    std::vector<std::string> written;
    for (const std::string_view purl : DependsOn(now))
        written.emplace_back(purl);
    TSbomFactsReader facts(PropertyNames(now), written, limit);
    THandAddedReader handAdded;
    TBothReaders both(facts, handAdded);
    if (!ReadJsonBytes(aText, both))
        return {{"not a CycloneDX document (no JSON text)"}, {}};
    if (!facts.Facts().IsObject || !facts.Facts().BomFormat.Equals("CycloneDX"))
        return {{"not a CycloneDX document"}, handAdded.Members()};
    // Where the subject's dependency list stood before what tells it apart, the text is read again knowing that;
    // the second reading can find the list's own entry late, the third cannot.
    std::optional<TSbomFactsReader> again;
    for (const TSbomFactsReader* last = &facts; last->CameLate(); last = &*again) {
        TSbomFactsReader next(PropertyNames(now), written, limit, last->Late());
        ReadJsonBytes(aText, next);
        again.emplace(std::move(next));
    }
    const TSbomFacts& existing = (again ? *again : facts).Facts();
    std::vector<std::string> reasons;
    CompareSubject(reasons, existing, now);
    CompareProperties(reasons, existing, now);
    CompareIdeTool(reasons, existing, now);
    CompareDependencies(reasons, existing, now);
    return {std::move(reasons), handAdded.Members()};
}

}  // namespace Ledgerwick
