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

}  // namespace

/// Every place the writer writes a member at, with array steps as "[]", and for the keyed arrays the texts of
/// their keys; taken from a document of a library that has every optional member, so that it follows the writer.
struct TWrittenShape {
    /// Each place with the kind of value the writer writes there.
    std::map<std::string, TJsonKind, std::less<>> Places;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> Keys;
};

namespace {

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

}  // namespace

THandAddedReader::THandAddedReader() : FShape(WrittenShape()) {}

std::size_t THandAddedReader::TextLimit() const
{
    // A name is shown up to that many characters, each of at most four bytes; no key of the writer is longer.
    return 4 * (MaxNameCharacters + 1);
}

void THandAddedReader::Restart()
{
    FFrames.clear();
    FSkipped = 0;
    FRootSeen = false;
    FFound = {};
}

THandAddedMembers& THandAddedReader::Target()
{
    for (auto frame = FFrames.rbegin(); frame != FFrames.rend(); ++frame)
        if (frame->Held)
            return frame->HeldMembers;
    return FFound;
}

void THandAddedReader::Found(const std::string& aPlace)
{
    THandAddedMembers& target = Target();
    ++target.Count;
    if (target.Places.size() < MaxHandAddedPlaces)
        target.Places.push_back(aPlace);
}

void THandAddedReader::Push(TJsonKind aKind, std::string aShapePlace, std::string aPlace)
{
    TFrame frame;
    frame.IsObject = aKind == TJsonKind::jkObject;
    if (!frame.IsObject) {
        if (const auto keyed = KeyedArrays().find(aShapePlace); keyed != KeyedArrays().end())
            frame.KeyName = &keyed->second;
        if (const auto keys = FShape.Keys.find(aShapePlace); keys != FShape.Keys.end())
            frame.Keys = &keys->second;
    }
    frame.ShapePlace = std::move(aShapePlace);
    frame.Place = std::move(aPlace);
    FFrames.push_back(std::move(frame));
}

void THandAddedReader::Key(const TJsonText& aName)
{
    const std::string_view name = aName.Text;
    if (FSkipped > 0)
        return;
    TFrame& frame = FFrames.back();
    frame.NextPlace = Step(frame.Place, CutToCharacters(name, MaxNameCharacters));
    frame.NextWritten = false;
    frame.NextName.clear();
    // No place the writer writes at has a name this long, which is then neither copied nor looked up.
    if (name.size() <= MaxNameCharacters) {
        frame.NextShape = Step(frame.ShapePlace, name);
        if (const auto written = FShape.Places.find(frame.NextShape); written != FShape.Places.end()) {
            frame.NextWritten = true;
            frame.NextKind = written->second;
            frame.NextName = name;
        }
    }
    // The key of an element is its first member of that name, as the document model's lookup finds it.
    frame.NextIsKey = frame.Held && !frame.KeySeen && name == *frame.KeyName;
    frame.KeySeen = frame.KeySeen || frame.NextIsKey;
}

void THandAddedReader::Value(TJsonKind aKind, std::string_view aMemberText)
{
    const bool container = aKind == TJsonKind::jkObject || aKind == TJsonKind::jkArray;
    TFrame& frame = FFrames.back();
    if (!frame.IsObject) {
        std::string place = frame.Place + "[" + std::to_string(frame.Index++) + "]";
        if (!container)
            return;
        const std::string* keyName = aKind == TJsonKind::jkObject ? frame.KeyName : nullptr;
        const auto* keys = frame.Keys;
        Push(aKind, frame.ShapePlace + "[]", std::move(place));
        if (keyName != nullptr) {
            TFrame& element = FFrames.back();
            element.Held = true;
            element.KeyName = keyName;
            element.Keys = keys;
        }
        return;
    }
    // A key that is an object or array has no text, and so tells nothing apart.
    if (frame.NextIsKey && !container)
        frame.KeyIsNew = frame.Keys == nullptr || !frame.Keys->contains(aMemberText);
    frame.NextIsKey = false;
    std::string name = std::move(frame.NextName);
    // An object or array where the writer writes another kind of value goes whole, whatever it holds.
    if (!frame.NextWritten || (container && aKind != frame.NextKind)) {
        Found(frame.NextPlace);
        if (container)
            ++FSkipped;
        return;
    }
    const bool first = frame.Seen.insert(name).second;
    if (!container)
        return;
    if (first)
        Push(aKind, std::move(frame.NextShape), std::move(frame.NextPlace));
    else
        ++FSkipped;
}

void THandAddedReader::Begin(TJsonKind aKind)
{
    if (FSkipped > 0) {
        ++FSkipped;
        return;
    }
    if (FFrames.empty()) {
        if (!FRootSeen && aKind == TJsonKind::jkObject)
            Push(aKind, {}, {});
        else
            ++FSkipped;
        FRootSeen = true;
        return;
    }
    Value(aKind, {});
}

void THandAddedReader::Scalar(std::string_view aMemberText)
{
    if (FSkipped > 0)
        return;
    if (FFrames.empty()) {
        FRootSeen = true;
        return;
    }
    Value(TJsonKind::jkString, aMemberText);
}

void THandAddedReader::End()
{
    if (FSkipped > 0) {
        --FSkipped;
        return;
    }
    TFrame frame = std::move(FFrames.back());
    FFrames.pop_back();
    if (!frame.Held)
        return;
    if (frame.KeyIsNew) {
        Found(frame.Place);
        return;
    }
    THandAddedMembers& target = Target();
    target.Count += frame.HeldMembers.Count;
    for (std::string& place : frame.HeldMembers.Places)
        if (target.Places.size() < MaxHandAddedPlaces)
            target.Places.push_back(std::move(place));
}

THandAddedMembers HandAddedMembers(const TJsonValue& aExisting)
{
    THandAddedReader reader;
    ReplayJson(aExisting, reader);
    return reader.Members();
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
