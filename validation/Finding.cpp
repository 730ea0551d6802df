/*
 * Keeps the findings of one document as numbers into shared tables and turns them back into text
 * when they are read. Adding a finding stores its message and the steps of its place, each step
 * naming its parent, and appends a record; Locate then fills in the positions of records that came
 * with an offset, and reading follows a record's steps to build its place or JSON pointer, both
 * bounded by the cutting functions here. A path remembers the step it was kept as together with
 * the serial of the list, so copies and moves must keep serials, text pointers and tables in
 * agreement.
 */
#include "validation/Finding.h"

#include <atomic>
#include <utility>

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
    {"schema-version", "specVersion is not a CycloneDX version whose schema the program carries"},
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

// UTF-8 bytes after the first of a character have the form 10xxxxxx: 0xA9 gives 0x80 under the
// mask, while the lead byte 0xC3 gives 0xC0.
bool IsContinuationByte(char aByte)
{
    return (static_cast<unsigned char>(aByte) & 0xC0) == 0x80;
}

// Both are ASCII, which never occurs inside a multi-byte UTF-8 character, so a cut before one of
// them also falls between characters. The test sees bytes only: a name that contains one of them
// offers a cut there too.
bool IsStepStart(char aByte)
{
    return aByte == '/' || aByte == '[';
}

// How many bytes each side of the ellipsis keeps of a cut place.
constexpr std::size_t StartBytes = (MaxPlaceBytes - Ellipsis.size()) / 2;
// With 4096 bytes in all and 3 for the ellipsis, the start gets 2046 and the end the remaining
// 2047, so the odd byte is not lost.
constexpr std::size_t EndBytes = MaxPlaceBytes - Ellipsis.size() - StartBytes;

// The longest start of aText of at most aBytes bytes that ends before a step, else before a character.
std::string_view KeepStart(std::string_view aText, std::size_t aBytes)
{
    if (aText.size() <= aBytes)
        return aText;
    // Looks back from the first byte that no longer fits: "/ab/cd" with 4 bytes finds the "/" at 3
    // and keeps "/ab". Index 0 is left out, as a cut there would keep nothing.
    for (std::size_t i = aBytes; i > 0; --i) {
        if (IsStepStart(aText[i]))
            return aText.substr(0, i);
    }
    // No step begins in range, so the cut moves back until it stands on the first byte of a
    // character. For "aé" with 2 bytes, index 2 is the second byte of "é", and only "a" is kept.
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
    // The mirror of KeepStart, searching forwards: "/ab/cd" with 4 bytes begins at index 2 and
    // finds the "/" at 3, which keeps "/cd".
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

// Atomic, so lists made in different threads get different serials; the first one given is 1.
std::uint64_t NextSerial()
{
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

}  // namespace

const std::vector<TFindingKindInfo>& FindingKindTable()
{
    return Kinds;
}

// The kind's number is the row's index, so a kind added to the enum needs its row at the same
// position in the table. A kind beyond the last row throws std::out_of_range.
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
    // The same text serves as both ends. It is longer than 4096 bytes and at most 2046 + 2047 of
    // them are kept, so the two parts cannot overlap.
    return JoinCutPlace(aPlace, aPlace);
}

std::string JoinSteps(std::size_t aCount, const std::function<std::string(std::size_t)>& aStep)
{
    // The end, taken from the last step back, is all that a place of few steps needs; a deep place needs only as
    // much of its end and of its start as a cut place keeps, so its cost is bounded however deep it lies.
    std::vector<std::string> endSteps;
    std::size_t endBytes = 0;
    // Runs until the steps are used up or the collected end exceeds MaxPlaceBytes. In the second
    // case the whole is known to be too long without making the remaining steps.
    while (endSteps.size() < aCount && endBytes <= MaxPlaceBytes) {
        endSteps.push_back(aStep(aCount - 1 - endSteps.size()));
        endBytes += endSteps.back().size();
    }
    std::string end;
    end.reserve(endBytes);
    for (auto step = endSteps.rbegin(); step != endSteps.rend(); ++step)
        end += *step;
    // All steps were made, so this is the full text; it may still be over the limit because of its
    // last added step, hence the cut. A count of 0 ends here with an empty text.
    if (endSteps.size() == aCount)
        return CutPlaceForFinding(end);
    std::string start;
    // Stops above 2048 bytes, which is more than the 2046 that are kept, so KeepStart can look at
    // the byte after its limit. The steps are enough for that, as the whole exceeds 4096 bytes.
    for (std::size_t i = 0; i < aCount && start.size() <= MaxPlaceBytes / 2; ++i)
        start += aStep(i);
    return JoinCutPlace(start, end);
}

std::string PointerToken(std::string_view aName)
{
    // Cut before escaping, so that the cut cannot split a "~0" or "~1".
    const std::string name = CutForFinding(aName);
    if (name.find_first_of("~/") == std::string::npos)
        return name;
    std::string token;
    token.reserve(name.size() + 16);
    // One pass over the original characters keeps an escape from being escaped again: "a/b~c"
    // becomes "a~1b~0c", and a literal "~1" becomes "~01".
    for (const char c : name) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}

std::string TFinding::Line() const
{
    std::string line = Level == TFindingLevel::flError ? "error: " : "warning: ";
    line.append(PlaceText).append(" - ").append(Message);
    return line;
}

TFindings::TFindings() : FSerial(NextSerial()) {}

// Steps and records refer to texts by number and can be copied as they are, but the copied FTexts
// would point at the other list's keys. It is therefore only sized here and filled from this
// list's own FIndex; each number is a slot, so the map's order does not matter.
TFindings::TFindings(const TFindings& aOther)
    : FSerial(NextSerial()), FIndex(aOther.FIndex), FTexts(aOther.FTexts.size()), FStepIndex(aOther.FStepIndex),
      FSteps(aOther.FSteps), FRecords(aOther.FRecords)
{
    for (const auto& [text, number] : FIndex)
        FTexts[number] = &text;
}

TFindings& TFindings::operator=(const TFindings& aOther)
{
    // Builds a full copy first and then moves it in, so a copy that fails halfway leaves this list
    // unchanged.
    if (this != &aOther)
        *this = TFindings(aOther);
    return *this;
}

// The serial travels with the tables, so paths kept in the old list are still recognised here.
// Moving the map hands over its nodes, which leaves the key addresses in FTexts valid.
TFindings::TFindings(TFindings&& aOther) noexcept
    : FSerial(std::exchange(aOther.FSerial, NextSerial())), FIndex(std::move(aOther.FIndex)),
      FTexts(std::move(aOther.FTexts)), FStepIndex(std::move(aOther.FStepIndex)), FSteps(std::move(aOther.FSteps)),
      FRecords(std::move(aOther.FRecords))
{
}

TFindings& TFindings::operator=(TFindings&& aOther) noexcept
{
    if (this != &aOther) {
        // The serial this list had before is dropped and not given out again, so a path kept under
        // it is kept anew instead of naming a step of the replaced tables.
        FSerial = std::exchange(aOther.FSerial, NextSerial());
        FIndex = std::move(aOther.FIndex);
        FTexts = std::move(aOther.FTexts);
        FStepIndex = std::move(aOther.FStepIndex);
        FSteps = std::move(aOther.FSteps);
        FRecords = std::move(aOther.FRecords);
    }
    return *this;
}

// The next free number is the size of FTexts, and a known text returns its old one: "a", "b", "a"
// give 0, 1, 0. Pointers to the keys may be stored because an unordered_map does not move its
// elements when it grows.
std::uint32_t TFindings::Intern(std::string_view aText)
{
    const auto [entry, added] = FIndex.try_emplace(std::string(aText), static_cast<std::uint32_t>(FTexts.size()));
    if (added)
        FTexts.push_back(&entry->first);
    return entry->second;
}

// Equal parent, text and kind give the same step. The key holds the parent in the upper 32 bits
// and the kind in the lowest 3, enough for the five kinds: parent 2, text 5 and skIndex (4) give 2
// * 2^32 + 44. A new kind beyond 7 would run into the text's bits.
std::uint32_t TFindings::KeepStep(std::uint32_t aParent, TStepKind aKind, std::string_view aText)
{
    const std::uint32_t text = Intern(aText);
    // A text number stays below 2^29, as a document small enough to be read has fewer distinct texts, so the
    // parts of the key do not overlap.
    const std::uint64_t key =
        (std::uint64_t{aParent} << 32) | (std::uint64_t{text} << 3) | static_cast<unsigned>(aKind);
    const auto [entry, added] = FStepIndex.try_emplace(key, static_cast<std::uint32_t>(FSteps.size()));
    if (added)
        FSteps.push_back({aParent, text, aKind});
    return entry->second;
}

// Keeps the parents first, so a step's number is higher than its parent's and a chain always ends
// at NoStep. The walk up stops at the first path already kept in this list, so siblings share the
// work done for their parent.
std::uint32_t TFindings::KeepPath(const TFindingPath& aPath)
{
    if (aPath.FKeptIn == FSerial)
        return aPath.FKeptAs;
    const std::uint32_t parent = aPath.FParent != nullptr ? KeepPath(*aPath.FParent) : NoStep;
    std::uint32_t step = 0;
    if (aPath.FIsIndex)
        step = KeepStep(parent, TStepKind::skIndex, std::to_string(aPath.FIndex));
    else if (parent != NoStep)
        step = KeepStep(parent, TStepKind::skName, aPath.FStep);
    else
        step = KeepStep(parent, aPath.FIsRootMember ? TStepKind::skRootMember : TStepKind::skStart, aPath.FStep);
    // The serial and the number belong together: the number means something only in the list with
    // that serial.
    aPath.FKeptIn = FSerial;
    aPath.FKeptAs = step;
    return step;
}

void TFindings::Add(TFindingLevel aLevel, TFindingKind aKind, const TFindingPath& aPath, std::string_view aMessage)
{
    // Pending marks the offset as still to be turned into a position, and NoText says that the
    // pointer is to be made from the steps.
    FRecords.push_back({KeepPath(aPath), Intern(aMessage), aLevel, aKind, true, NoText, aPath.Offset(), {}});
}

void TFindings::Add(TFindingLevel aLevel, TFindingKind aKind, std::string_view aPlace, std::string_view aMessage,
                    TTextPosition aPosition)
{
    // A place made by a finding path is cut when it is read; this one is cut here, so no finding keeps a long one.
    const std::uint32_t step = KeepStep(NoStep, TStepKind::skPlace, CutPlaceForFinding(aPlace));
    // Not pending, so Locate leaves the given position alone.
    FRecords.push_back({step, Intern(aMessage), aLevel, aKind, false, NoText, 0, aPosition});
}

void TFindings::Add(TFindingLevel aLevel, TFindingKind aKind, std::string_view aPlace, std::string_view aPointer,
                    std::size_t aOffset, std::string_view aMessage)
{
    const std::uint32_t step = KeepStep(NoStep, TStepKind::skPlace, CutPlaceForFinding(aPlace));
    // An empty pointer is stored as a text as well; only NoText makes Pointer build one from the
    // steps.
    const std::uint32_t pointer = Intern(CutPlaceForFinding(aPointer));
    FRecords.push_back({step, Intern(aMessage), aLevel, aKind, true, pointer, aOffset, {}});
}

// Clears Pending as it goes, so a later call touches only findings added since and may be given
// only the text their offsets refer to.
void TFindings::Locate(std::string_view aText)
{
    std::vector<std::size_t> offsets;
    std::vector<std::size_t> records;
    for (std::size_t i = 0; i < FRecords.size(); ++i) {
        if (FRecords[i].Pending) {
            offsets.push_back(FRecords[i].Offset);
            records.push_back(i);
        }
    }
    const std::vector<TTextPosition> positions = PositionsAt(aText, offsets);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Relies on PositionsAt answering in the order of the offsets it was given.
        FRecords[records[i]].Position = positions[i];
        FRecords[records[i]].Pending = false;
    }
}

// Steps know only their parents, so they are collected from the last back and returned reversed.
// The pointers lead into FSteps and do not survive an Add that makes it grow.
std::vector<const TFindings::TStep*> TFindings::Chain(std::uint32_t aStep) const
{
    std::vector<const TStep*> steps;
    for (std::uint32_t step = aStep; step != NoStep; step = FSteps[step].Parent)
        steps.push_back(&FSteps[step]);
    return {steps.rbegin(), steps.rend()};
}

// Together the steps spell the place: root member "components", index 0 and name "name" give
// "components[0]/name". A skPlace text falls to the default because it was cut when it was added.
std::string TFindings::StepText(const TStep& aStep) const
{
    const std::string& text = *FTexts[aStep.Text];
    switch (aStep.Kind) {
    case TStepKind::skIndex:
        return "[" + text + "]";
    case TStepKind::skName:
        return "/" + CutForFinding(text);
    case TStepKind::skStart:
    case TStepKind::skRootMember:
        return CutForFinding(text);
    default:
        return text;
    }
}

// The same chain as in StepText gives "/components/0/name" here. A place given as text, such as
// "<schema>", contributes nothing, which makes its pointer "".
std::string TFindings::PointerStep(const TStep& aStep) const
{
    const std::string& text = *FTexts[aStep.Text];
    switch (aStep.Kind) {
    case TStepKind::skIndex:
        return "/" + text;
    case TStepKind::skName:
    case TStepKind::skRootMember:
        return "/" + PointerToken(text);
    case TStepKind::skStart:
        return text.empty() ? std::string() : "/" + text;
    default:
        return {};
    }
}

TFinding TFindings::operator[](std::size_t aIndex) const
{
    const TRecord& record = FRecords.at(aIndex);
    const auto steps = Chain(record.Step);
    TFinding finding;
    finding.Level = record.Level;
    finding.Kind = record.Kind;
    finding.PlaceText = JoinSteps(steps.size(), [&](std::size_t aStep) { return StepText(*steps[aStep]); });
    // A view of the stored key, not a copy. Later Adds do not move the key, but the finding must
    // not be used after the list is gone.
    finding.Message = *FTexts[record.Message];
    finding.Position = record.Position;
    return finding;
}

std::string TFindings::Pointer(std::size_t aIndex) const
{
    const TRecord& record = FRecords.at(aIndex);
    if (record.Pointer != NoText)
        return *FTexts[record.Pointer];
    const auto steps = Chain(record.Step);
    return JoinSteps(steps.size(), [&](std::size_t aStep) { return PointerStep(*steps[aStep]); });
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
