#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "json/Json.h"
#include "json/JsonEvents.h"

namespace Ledgerwick {

/// The members of an SBOM that the writer never writes, which rewriting the file therefore drops.
struct THandAddedMembers {
    /// The places of the first of them in document order, as findings give places ("annotations",
    /// "components[0]/hashes", "metadata/properties[4]"); a name from the file is cut after 256 characters with
    /// "…".
    std::vector<std::string> Places;
    /// How many there are in all.
    std::size_t Count = 0;
};

/// The most places THandAddedMembers lists.
inline constexpr std::size_t MaxHandAddedPlaces = 10;

/// The members of aExisting at places where no SBOM of the writer has a member of that name, objects and arrays
/// where the writer writes another kind of value, and the elements
/// of the arrays that the writer fills from a fixed list (the metadata's properties by name, the subject's
/// external references by type, the tools by publisher, the lifecycles by phase) that are not on its list. Below
/// such a member nothing more is counted. A document that is no object has none.
THandAddedMembers HandAddedMembers(const TJsonValue& aExisting);

struct TWrittenShape;

/// HandAddedMembers of a reading of the text, keeping only the places it lists and the walk along the places the
/// writer writes at, so that what it keeps does not grow with the document.
class THandAddedReader : public TJsonEvents {
public:
    THandAddedReader();

    std::size_t TextLimit() const override;
    void Restart() override;
    void BeginObject() override { Begin(TJsonKind::jkObject); }
    void BeginArray() override { Begin(TJsonKind::jkArray); }
    void End() override;
    void Key(const TJsonText& aName) override;
    void String(const TJsonText& aText) override { Scalar(aText.Text); }
    void Number(const TJsonText& aLiteral) override { Scalar(aLiteral.Text); }
    void Bool(bool aValue) override { Scalar(aValue ? "true" : "false"); }
    void Null() override { Scalar(""); }

    /// The members found so far; all of them once the whole text has been read.
    const THandAddedMembers& Members() const { return FFound; }

private:
    // An object or array walked along the places the writer writes at.
    struct TFrame {
        bool IsObject = false;
        std::string ShapePlace;
        std::string Place;
        // Objects: the names of the written members met, and the member whose value comes next.
        std::set<std::string, std::less<>> Seen;
        std::string NextName;
        std::string NextShape;
        std::string NextPlace;
        bool NextWritten = false;
        TJsonKind NextKind = TJsonKind::jkNull;
        // Arrays whose elements the writer takes from a fixed list: the member that tells them apart, and the
        // texts it has in the writer's documents.
        const std::string* KeyName = nullptr;
        const std::set<std::string, std::less<>>* Keys = nullptr;
        std::size_t Index = 0;
        // An element of such an array, whose own members count only once its key is known.
        bool Held = false;
        bool KeySeen = false;
        bool NextIsKey = false;
        bool KeyIsNew = false;
        THandAddedMembers HeldMembers;
    };

    void Begin(TJsonKind aKind);
    void Scalar(std::string_view aMemberText);
    // Counts a value met in the innermost walked container, and walks a container the writer writes there.
    void Value(TJsonKind aKind, std::string_view aMemberText);
    void Push(TJsonKind aKind, std::string aShapePlace, std::string aPlace);
    void Found(const std::string& aPlace);
    THandAddedMembers& Target();

    const TWrittenShape& FShape;
    std::vector<TFrame> FFrames;
    std::size_t FSkipped = 0;
    bool FRootSeen = false;
    THandAddedMembers FFound;
};

/// "annotations, components[0]/hashes" and, when there are more than listed, " and N more".
std::string HandAddedText(const THandAddedMembers& aMembers);

}  // namespace Ledgerwick
