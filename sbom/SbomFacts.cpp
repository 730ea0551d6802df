/*
 * Turns a stream of JSON events into the few facts of an SBOM that a comparison needs, without
 * building a document. Each container being read has a frame on a stack, whose role says which
 * members matter; other containers are only counted in depth until they close. A key marks the
 * coming value in its frame, the next value event uses up that mark, and closing a frame hands its
 * texts to the facts or to the frame around it. The subject's dependency list is recognised by the
 * bom-ref, so a file in an unlucky order needs another reading that starts with what this one
 * learned.
 */
#include "sbom/SbomFacts.h"

#include <algorithm>
#include <iterator>

#include "sbom/Ledgerwick.CdxWriter.h"

namespace Ledgerwick {

namespace {

// The bit of a member in TFrame::Seen, by the role of the object that holds it; 0 for a member not read.
std::uint32_t BitOf(std::string_view aName, std::initializer_list<std::string_view> aNames)
{
    // The position in the list decides the bit: "tools" in {"component", "properties", "tools"}
    // gives 4. Begin and Scalar compare against these numbers, so reordering a list in Key changes
    // what they read.
    std::uint32_t bit = 1;
    for (std::string_view name : aNames) {
        if (name == aName)
            return bit;
        bit <<= 1;
    }
    return 0;
}

// "bom-ref" stands at index 5 of SubjectKeys; the two have to change together.
constexpr std::uint32_t SubjectRefBit = 1u << 5;

}  // namespace

bool TSeenText::Equals(std::optional<std::string_view> aText) const
{
    if (!aText)
        return !Present;
    // A cut text differs from every aText: a Head of "abc" taken from a longer text does not equal
    // "abc".
    return Present && !Cut && Head == *aText;
}

bool TSeenText::Same(const TSeenText& aOther) const
{
    // Unlike in Equals, two absent texts are not the same here, so an entry without a ref matches
    // no subject. Equal heads of cut texts prove nothing about the rest, hence the digest.
    return Present && aOther.Present && Cut == aOther.Cut && Head == aOther.Head &&
           (!Cut || (Digest && Digest == aOther.Digest));
}

TSbomFactsReader::TSbomFactsReader(std::vector<std::string> aPropertyNames, std::vector<std::string> aWrittenDependsOn,
                                   std::size_t aTextLimit, TLateFacts aLate)
    : FPropertyNames(std::move(aPropertyNames)),
      FWrittenDependsOn(std::make_shared<const TWrittenDependsOn>(std::move(aWrittenDependsOn))),
      FTextLimit(aTextLimit), FGiven(std::move(aLate))
{
    Restart();
}

void TSbomFactsReader::Restart()
{
    FFacts = {};
    FFrames.clear();
    FSkipped = 0;
    FRefCameLate = false;
    FToolFound = false;
    FDependencyFound = false;
    FEntryCameLate = false;
    FEntry = 0;
    // FGiven outlives a restart, as it comes from an earlier reading. Its outer optional says
    // whether the bom-ref is settled, the inner one whether the subject has one at all.
    FRefKnown = FGiven.SubjectRef.has_value();
    FSubjectRef = FGiven.SubjectRef ? *FGiven.SubjectRef : std::nullopt;
}

TSbomFactsReader::TLateFacts TSbomFactsReader::Late() const
{
    TLateFacts late;
    // This fills the outer optional even when FSubjectRef is empty, so the next reading knows that
    // there is no bom-ref instead of meeting the list too early again.
    late.SubjectRef = FSubjectRef;
    if (FEntryCameLate)
        late.Entry = FEntry;
    return late;
}

void TSbomFactsReader::AddDependency(TFrame& aFrame, const TJsonText& aText)
{
    // Repeats add nothing to a set, and a hand-edited file may repeat one without end. A text too long to be one
    // of the writer's is kept cut, told apart from the others by its digest.
    TSeenText seen = Seen(aText, true);
    aFrame.Depends.Add(std::move(seen.Head), seen.Cut, seen.Digest, *FWrittenDependsOn);
}

TSeenText TSbomFactsReader::Seen(const TJsonText& aText, bool aCompared) const
{
    // A text handed over cut is longer than the limit, so it is cut here as it would be whole.
    TSeenText seen;
    seen.Present = true;
    if (aText.Text.size() <= FTextLimit) {
        seen.Head = aText.Text;
        return seen;
    }
    // Steps back over UTF-8 continuation bytes so that no character is split: with a limit of 4,
    // "abc" followed by a two-byte character is cut to "abc". The first index is in range because
    // the text is longer than the limit.
    std::size_t length = FTextLimit;
    while (length > 0 && (static_cast<unsigned char>(aText.Text[length]) & 0xC0) == 0x80)
        --length;
    seen.Head = aText.Text.substr(0, length);
    seen.Cut = true;
    if (aCompared)
        seen.Digest = aText.WholeDigest();
    return seen;
}

bool TSbomFactsReader::IsSubjectRef(const TSeenText& aRef) const
{
    return FSubjectRef && FSubjectRef->Same(aRef);
}

void TSbomFactsReader::Key(const TJsonText& aName)
{
    const std::string_view name = aName.Text;
    // Names inside a skipped value must not touch the top frame, which belongs to a container
    // further out.
    if (FSkipped > 0)
        return;
    TFrame& frame = FFrames.back();
    std::uint32_t bit = 0;
    switch (frame.Role) {
    case TRole::rRoot:
        bit = BitOf(name, {"bomFormat", "metadata", "dependencies"});
        break;
    case TRole::rMetadata:
        bit = BitOf(name, {"component", "properties", "tools"});
        break;
    case TRole::rToolsObject:
        bit = BitOf(name, {"components"});
        break;
    case TRole::rSubject:
        bit = BitOf(name, {SubjectKeys[0], SubjectKeys[1], SubjectKeys[2], SubjectKeys[3], SubjectKeys[4],
                           SubjectKeys[5], SubjectKeys[6]});
        break;
    case TRole::rTool:
        bit = BitOf(name, {"publisher", "name", "version"});
        break;
    case TRole::rProperty:
        bit = BitOf(name, {"name", "value"});
        break;
    case TRole::rDependency:
        bit = BitOf(name, {"ref", "dependsOn"});
        break;
    default:
        break;
    }
    // Only the first member of a name counts, as the document model's lookup finds the first.
    frame.Next = (frame.Seen & bit) == 0 ? bit : 0;
    frame.Seen |= bit;
}

void TSbomFactsReader::Begin(bool aObject)
{
    // Each Begin in a skipped container adds one and each End takes one off, so reading resumes
    // exactly when that container closes.
    if (FSkipped > 0) {
        ++FSkipped;
        return;
    }
    if (FFrames.empty()) {
        FFacts.IsObject = aObject;
        if (aObject)
            FFrames.emplace_back().Role = TRole::rRoot;
        else
            ++FSkipped;
        return;
    }
    TFrame& frame = FFrames.back();
    const std::uint32_t bit = frame.Next;
    frame.Next = 0;
    std::optional<TRole> role;
    switch (frame.Role) {
    case TRole::rDependsOn:
        // A container in the list has the text of no purl.
        AddDependency(frame, std::string_view());
        break;
    case TRole::rTools:
        if (aObject && !FToolFound)
            role = TRole::rTool;
        break;
    case TRole::rProperties:
        if (aObject)
            role = TRole::rProperty;
        break;
    case TRole::rDependencies:
        if (aObject && !FDependencyFound)
            role = TRole::rDependency;
        // Elements of every kind count, in Scalar too, so Index is the position in the array and
        // holds for a later reading.
        ++frame.Index;
        break;
    case TRole::rRoot:
        if (bit == 2) {
            if (aObject)
                role = TRole::rMetadata;
            else
                FRefKnown = true;
        } else if (bit == 4 && !aObject) {
            // A known but empty FSubjectRef means that the subject has no bom-ref: no entry can be
            // its own, and the list is skipped without asking for another reading.
            if (!FRefKnown)
                FRefCameLate = true;
            else if (FSubjectRef)
                role = TRole::rDependencies;
        }
        break;
    case TRole::rMetadata:
        if (bit == 1 && aObject)
            role = TRole::rSubject;
        else if (bit == 2 && !aObject)
            role = TRole::rProperties;
        else if (bit == 4)
            role = aObject ? TRole::rToolsObject : TRole::rTools;
        break;
    case TRole::rToolsObject:
        if (bit == 1 && !aObject)
            role = TRole::rTools;
        break;
    case TRole::rDependency:
        // Only the subject's list is kept: one before its entry's ref is read again once the entry is known.
        if (bit == 2 && !aObject) {
            // A given entry is recognised by position, whatever its ref. Otherwise a list after a
            // foreign ref is dropped for good, while one before its ref is marked, since that ref
            // may still prove to be the subject's.
            if (FGiven.Entry ? frame.Index == *FGiven.Entry : IsSubjectRef(frame.First))
                role = TRole::rDependsOn;
            else if ((frame.Seen & 1) == 0)
                frame.ListSkipped = true;
        }
        break;
    default:
        break;
    }
    if (!role) {
        ++FSkipped;
        return;
    }
    // Read before emplace_back, which may move the frames and leave the reference dangling. Under
    // other parents Index can be 0 and the subtraction wraps round, but the result is not used
    // there.
    const std::size_t entry = frame.Index - 1;
    FFrames.emplace_back().Role = *role;
    if (*role == TRole::rDependency)
        FFrames.back().Index = entry;
}

void TSbomFactsReader::Scalar(const TJsonText& aMemberText, const TJsonText& aElementText)
{
    if (FSkipped > 0)
        return;
    if (FFrames.empty())
        return;
    TFrame& frame = FFrames.back();
    const std::uint32_t bit = frame.Next;
    frame.Next = 0;
    switch (frame.Role) {
    case TRole::rDependsOn:
        // The two texts differ for null: an element reads as "null", a member as an empty text.
        AddDependency(frame, aElementText);
        break;
    case TRole::rDependencies:
        ++frame.Index;
        break;
    case TRole::rRoot:
        if (bit == 1)
            FFacts.BomFormat = Seen(aMemberText);
        else if (bit == 2)
            FRefKnown = true;
        break;
    case TRole::rSubject:
        for (std::size_t i = 0; i < SubjectKeyCount; ++i)
            if (bit == 1u << i)
                FFacts.Subject[i] = Seen(aMemberText);
        if (bit == SubjectRefBit && !FGiven.SubjectRef)
            FSubjectRef = Seen(aMemberText, true);
        break;
    case TRole::rTool:
    case TRole::rProperty:
    case TRole::rDependency:
        if (bit == 1)
            frame.First = Seen(aMemberText, frame.Role == TRole::rDependency);
        else if (bit == 2)
            frame.Second = Seen(aMemberText);
        else if (bit == 4)
            frame.Third = Seen(aMemberText);
        break;
    default:
        break;
    }
}

void TSbomFactsReader::End()
{
    if (FSkipped > 0) {
        --FSkipped;
        return;
    }
    // EndOf comes before the pop, because the end of a dependsOn list reaches the frame below it.
    EndOf(FFrames.back());
    FFrames.pop_back();
}

void TSbomFactsReader::EndOf(TFrame& aFrame)
{
    switch (aFrame.Role) {
    case TRole::rRoot:
    case TRole::rMetadata:
        // No bom-ref can follow once the metadata closes, as a second "metadata" is skipped, so
        // dependencies from here on can be judged.
        FRefKnown = true;
        break;
    case TRole::rTool:
        if (!FToolFound && aFrame.First.Equals(VendorPublisher)) {
            FToolFound = true;
            FFacts.ToolName = std::move(aFrame.Second);
            FFacts.ToolVersion = std::move(aFrame.Third);
        }
        break;
    case TRole::rProperty:
        // A cut name cannot be told from a longer one and is left out. try_emplace keeps the first
        // property of a name when it is repeated.
        if (aFrame.First.Present && !aFrame.First.Cut &&
            std::find(FPropertyNames.begin(), FPropertyNames.end(), aFrame.First.Head) != FPropertyNames.end())
            FFacts.Properties.try_emplace(aFrame.First.Head, std::move(aFrame.Second));
        break;
    case TRole::rDependency:
        if (!FDependencyFound && (FGiven.Entry ? aFrame.Index == *FGiven.Entry : IsSubjectRef(aFrame.First))) {
            FDependencyFound = true;
            // The list was passed over before the ref identified this entry, so nothing was
            // collected; the index lets another reading pick it up.
            if (aFrame.ListSkipped) {
                FEntryCameLate = true;
                FEntry = aFrame.Index;
            }
            FFacts.DependsOn = aFrame.Depends.Take(*FWrittenDependsOn);
        }
        break;
    case TRole::rDependsOn: {
        TFrame& entry = FFrames[FFrames.size() - 2];
        entry.Depends = std::move(aFrame.Depends);
        break;
    }
    default:
        break;
    }
}

}  // namespace Ledgerwick
