#include "validation/Finding.h"

#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// clang-format off
const std::vector<TFindingKindInfo> Kinds = {
    {"file-unreadable", "The file cannot be read"},
    {"file-too-large", "The file is larger than the limit on SBOM files"},
    {"schema-unavailable", "The carried CycloneDX schema cannot be loaded"},
    {"validator-failure", "The validator stopped on an internal error"},
    {"not-a-json-object", "The document is not a JSON object"},
    {"not-an-object", "A value that must be a JSON object is not one"},
    {"not-an-array", "A value that must be a JSON array is not one"},
    {"not-in-vocabulary", "A value is not among those the CycloneDX schema allows"},
    {"unknown-spdx-license", "A licence id is not an SPDX licence identifier"},
    {"license-form", "A licence entry has neither or both of its alternative forms"},
    {"required-member", "A required member is missing"},
    {"empty-name", "A name is empty"},
    {"purl-scheme", "A package URL does not start with pkg:"},
    {"hash-content", "A hash value is not a valid hash"},
    {"bom-format", "bomFormat is not CycloneDX"},
    {"bom-version", "version is not an integer of at least 1"},
    {"serial-number", "serialNumber does not match the pattern of the schema"},
    {"duplicate-bom-ref", "A bom-ref is given twice"},
    {"unresolved-reference", "A reference names no bom-ref of the document"},
    {"duplicate-dependency", "A dependency entry is given twice"},
    {"deprecated", "A form the CycloneDX format has deprecated"},
    {"schema-spec-version", "specVersion is not a CycloneDX version whose schema the program carries"},
    {"schema-type", "A value is not of the type the schema asks for"},
    {"schema-required", "A member the schema requires is missing"},
    {"schema-additional-properties", "A member the schema does not know"},
    {"schema-additional-items", "An array has more items than the schema allows"},
    {"schema-enum", "A value is not one of those the schema lists"},
    {"schema-const", "A value is not the one the schema fixes"},
    {"schema-pattern", "A text does not match the pattern of the schema"},
    {"schema-format", "A text is not of the format the schema names"},
    {"schema-min-length", "A text is shorter than the schema allows"},
    {"schema-max-length", "A text is longer than the schema allows"},
    {"schema-minimum", "A number is below the schema's minimum"},
    {"schema-maximum", "A number is above the schema's maximum"},
    {"schema-min-items", "An array has fewer items than the schema asks for"},
    {"schema-max-items", "An array has more items than the schema allows"},
    {"schema-unique-items", "An array repeats an item where the schema asks for unique ones"},
    {"schema-one-of", "A value fits more than one of the forms of which the schema allows exactly one"},
    {"schema-not", "A value has a form the schema rules out"},
};
// clang-format on

constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

bool IsContinuationByte(char aByte)
{
    return (static_cast<unsigned char>(aByte) & 0xC0) == 0x80;
}

// Where a place is split: before its last step, an index "[i]" or a member "/name".
std::size_t LastStepStart(std::string_view aPlace)
{
    const std::size_t step = aPlace.find_last_of("/[");
    return step == std::string_view::npos ? 0 : step;
}

bool IsStepStart(char aByte)
{
    return aByte == '/' || aByte == '[';
}

// How many bytes each side of the ellipsis keeps of a cut place.
constexpr std::size_t StartBytes = (MaxPlaceBytes - Ellipsis.size()) / 2;
constexpr std::size_t EndBytes = MaxPlaceBytes - Ellipsis.size() - StartBytes;

// The longest start of aText of at most aBytes bytes that ends before a step, else before a character.
std::string_view KeepStart(std::string_view aText, std::size_t aBytes)
{
    if (aText.size() <= aBytes)
        return aText;
    for (std::size_t i = aBytes; i > 0; --i) {
        if (IsStepStart(aText[i]))
            return aText.substr(0, i);
    }
    std::size_t end = aBytes;
    while (end > 0 && IsContinuationByte(aText[end]))
        --end;
    return aText.substr(0, end);
}

// The longest end of aText of at most aBytes bytes that starts a step, else a character.
std::string_view KeepEnd(std::string_view aText, std::size_t aBytes)
{
    if (aText.size() <= aBytes)
        return aText;
    const std::size_t earliest = aText.size() - aBytes;
    for (std::size_t i = earliest; i < aText.size(); ++i) {
        if (IsStepStart(aText[i]))
            return aText.substr(i);
    }
    std::size_t start = earliest;
    while (start < aText.size() && IsContinuationByte(aText[start]))
        ++start;
    return aText.substr(start);
}

}  // namespace

const std::vector<TFindingKindInfo>& FindingKindTable()
{
    return Kinds;
}

const TFindingKindInfo& KindInfo(TFindingKind aKind)
{
    return Kinds.at(static_cast<std::size_t>(aKind));
}

std::string CutForFinding(std::string_view aText)
{
    return CutToCharacters(aText, MaxQuotedChars);
}

std::string JoinCutPlace(std::string_view aStart, std::string_view aEnd)
{
    std::string place(KeepStart(aStart, StartBytes));
    place.append(Ellipsis).append(KeepEnd(aEnd, EndBytes));
    return place;
}

std::string CutPlaceForFinding(std::string_view aPlace)
{
    if (aPlace.size() <= MaxPlaceBytes)
        return std::string(aPlace);
    return JoinCutPlace(aPlace, aPlace);
}

std::string TFinding::Place() const
{
    std::string place(PlaceHead);
    place.append(PlaceTail);
    return place;
}

std::string TFinding::Line() const
{
    std::string line = Level == TFindingLevel::flError ? "error: " : "warning: ";
    line.append(PlaceHead).append(PlaceTail).append(" - ").append(Message);
    return line;
}

TFindings::TFindings(const TFindings& aOther)
    : FIndex(aOther.FIndex), FTexts(aOther.FTexts.size()), FTails(aOther.FTails), FRecords(aOther.FRecords)
{
    for (const auto& [text, number] : FIndex)
        FTexts[number] = &text;
}

TFindings& TFindings::operator=(const TFindings& aOther)
{
    if (this != &aOther)
        *this = TFindings(aOther);
    return *this;
}

std::uint32_t TFindings::Intern(std::string_view aText)
{
    const auto [entry, added] = FIndex.try_emplace(std::string(aText), static_cast<std::uint32_t>(FTexts.size()));
    if (added)
        FTexts.push_back(&entry->first);
    return entry->second;
}

void TFindings::Add(TFindingLevel aLevel, TFindingKind aKind, std::string_view aPlace, std::string_view aMessage)
{
    // Places made by a finding path come cut already; any other is cut here, so no finding keeps a long place.
    std::string cut;
    if (aPlace.size() > MaxPlaceBytes)
        cut = CutPlaceForFinding(aPlace);
    const std::string_view place = cut.empty() ? aPlace : std::string_view(cut);
    const std::size_t split = LastStepStart(place);
    const std::string_view tail = place.substr(split);
    TRecord record{Intern(place.substr(0, split)),          Intern(aMessage), static_cast<std::uint32_t>(FTails.size()),
                   static_cast<std::uint32_t>(tail.size()), aLevel,           aKind};
    FTails.append(tail);
    FRecords.push_back(record);
}

TFinding TFindings::operator[](std::size_t aIndex) const
{
    const TRecord& record = FRecords.at(aIndex);
    return {record.Level, record.Kind, *FTexts[record.Head],
            std::string_view(FTails).substr(record.TailOffset, record.TailLength), *FTexts[record.Message]};
}

std::vector<std::string> TFindings::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        lines.push_back((*this)[i].Line());
    return lines;
}

}  // namespace Ledgerwick
