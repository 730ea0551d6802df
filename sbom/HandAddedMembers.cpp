#include "sbom/HandAddedMembers.h"

#include <map>
#include <set>
#include <string_view>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Text.h"
#include "sbom/Ledgerwick.CdxWriter.h"

namespace Ledgerwick {

namespace {

constexpr std::size_t MaxNameCharacters = 256;

// The arrays whose elements the writer takes from a fixed list, by the member that tells them apart.
const std::map<std::string, std::string, std::less<>>& KeyedArrays()
{
    static const std::map<std::string, std::string, std::less<>> arrays = {
        {"metadata/properties", "name"},
        {"metadata/component/externalReferences", "type"},
        {"metadata/tools/components", "publisher"},
        {"metadata/lifecycles", "phase"},
    };
    return arrays;
}

/// Every place the writer writes a member at, with array steps as "[]", and for the keyed arrays the texts of
/// their keys; taken from a document of a library that has every optional member, so that it follows the writer.
struct TWrittenShape {
    /// Each place with the kind of value the writer writes there.
    std::map<std::string, TJsonKind, std::less<>> Places;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> Keys;
};

std::string Step(const std::string& aPlace, std::string_view aName)
{
    return aPlace.empty() ? std::string(aName) : aPlace + "/" + std::string(aName);
}

void CollectShape(const TJsonValue& aValue, const std::string& aPlace, TWrittenShape& aShape)
{
    if (aValue.IsObject()) {
        for (const TJsonMember& member : aValue.Members()) {
            const std::string place = Step(aPlace, member.Name());
            aShape.Places.emplace(place, member.Value().Kind());
            CollectShape(member.Value(), place, aShape);
        }
    } else if (aValue.IsArray()) {
        const auto keyed = KeyedArrays().find(aPlace);
        for (const TJsonValue& element : aValue.Elements()) {
            if (keyed != KeyedArrays().end())
                if (const auto key = element.FindText(keyed->second))
                    aShape.Keys[aPlace].insert(std::string(*key));
            CollectShape(element, aPlace + "[]", aShape);
        }
    }
}

const TWrittenShape& WrittenShape()
{
    static const TWrittenShape shape = [] {
        TRadLibRecord dependencyRecord;
        dependencyRecord.Folder = "dependency";
        dependencyRecord.DisplayName = "Dependency";
        dependencyRecord.Version = "1";
        TRadLib dependency(dependencyRecord);
        TRadLibRecord record;
        record.Folder = "library";
        record.DisplayName = "Library";
        record.Description = "Description";
        record.Version = "1";
        record.Dependencies = {&dependency};
        const TRadLib lib(record);
        TWrittenShape written;
        CollectShape(BuildSbomDocument({"37.0", "37.0.0.1", "Copyright"}, lib).Root(), {}, written);
        return written;
    }();
    return shape;
}

class TWalk {
public:
    explicit TWalk(THandAddedMembers& aFound) : FFound(aFound), FShape(WrittenShape()) {}

    void Value(const TJsonValue& aValue, const std::string& aShapePlace, const std::string& aPlace)
    {
        if (aValue.IsObject()) {
            std::set<std::string_view> seen;
            for (const TJsonMember& member : aValue.Members()) {
                const std::string shapePlace = Step(aShapePlace, member.Name());
                const std::string place = Step(aPlace, CutToCharacters(member.Name(), MaxNameCharacters));
                const auto written = FShape.Places.find(shapePlace);
                if (written == FShape.Places.end() || Replaced(member.Value(), written->second))
                    Found(place);
                else if (seen.insert(member.Name()).second)
                    Value(member.Value(), shapePlace, place);
            }
        } else if (aValue.IsArray()) {
            const auto keyed = KeyedArrays().find(aShapePlace);
            const auto keys = FShape.Keys.find(aShapePlace);
            std::size_t index = 0;
            for (const TJsonValue& element : aValue.Elements()) {
                const std::string place = aPlace + "[" + std::to_string(index++) + "]";
                if (keyed != KeyedArrays().end() && element.IsObject()) {
                    const auto key = element.FindText(keyed->second);
                    if (key && (keys == FShape.Keys.end() || !keys->second.contains(*key))) {
                        Found(place);
                        continue;
                    }
                }
                Value(element, aShapePlace + "[]", place);
            }
        }
    }

private:
    // An object or array where the writer writes another kind of value goes whole, whatever it holds.
    static bool Replaced(const TJsonValue& aValue, TJsonKind aWritten)
    {
        return (aValue.IsObject() || aValue.IsArray()) && aValue.Kind() != aWritten;
    }

    void Found(const std::string& aPlace)
    {
        ++FFound.Count;
        if (FFound.Places.size() < MaxHandAddedPlaces)
            FFound.Places.push_back(aPlace);
    }

    THandAddedMembers& FFound;
    const TWrittenShape& FShape;
};

}  // namespace

THandAddedMembers HandAddedMembers(const TJsonValue& aExisting)
{
    THandAddedMembers found;
    if (aExisting.IsObject())
        TWalk(found).Value(aExisting, {}, {});
    return found;
}

std::string HandAddedText(const THandAddedMembers& aMembers)
{
    std::string text;
    for (const std::string& place : aMembers.Places)
        text += (text.empty() ? "" : ", ") + place;
    if (aMembers.Count > aMembers.Places.size())
        text += " and " + std::to_string(aMembers.Count - aMembers.Places.size()) + " more";
    return text;
}

}  // namespace Ledgerwick
