/*
 * Sorts the finding lines of the validation into a fixed list of kinds by their wording.
 * SplitFinding takes a line apart, and FindingKindOf tries the entries of Matchers in order and
 * turns the id of the first match into an index into Kinds. The two tables are tied together only
 * by the id text, and the matchers to the messages only by their wording: a message that is
 * reworded no longer matches and may end up as "other" without any error.
 */
#include "cli/FindingKinds.h"

#include <algorithm>

namespace Ledgerwick {

namespace {

// mPlace compares the whole place; the other three look at the message only.
enum class TMatch { mPlace, mPrefix, mSuffix, mContains };

// clang-format off
const std::vector<TFindingKind> Kinds = {
    {"file-unreadable", "The file cannot be read"},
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
    {"other", "A finding of another kind"},
};

/// The text that tells a kind, by the kind's id; the first entry that matches wins, so narrow ones come first.
struct TKindMatch {
    // Must be spelled as in Kinds, since IndexOfKind gives an index past the end for an id it does
    // not find.
    const char* Id;
    TMatch Match;
    // Compared exactly, upper and lower case included.
    const char* Text;
};

// The order decides where texts overlap: a message with requires "license" or "expression" also
// contains requires ", so the license-form entry has to stand before the required-member one. New
// entries with a broad text belong below the narrower ones.
const TKindMatch Matchers[] = {
    {"file-unreadable", TMatch::mPlace, "<file>"},
    {"schema-unavailable", TMatch::mPlace, "<schema>"},
    {"validator-failure", TMatch::mPlace, "<validator>"},
    {"not-a-json-object", TMatch::mPlace, "<root>"},
    {"not-an-object", TMatch::mSuffix, "must be an object"},
    {"not-an-array", TMatch::mSuffix, "must be an array"},
    {"not-in-vocabulary", TMatch::mContains, "\" not in ["},
    {"unknown-spdx-license", TMatch::mSuffix, "is not a valid SPDX license id"},
    {"license-form", TMatch::mContains, "{license}"},
    {"license-form", TMatch::mContains, "requires \"license\" or \"expression\""},
    {"license-form", TMatch::mPrefix, "exactly one of \"id\" or \"name\""},
    {"required-member", TMatch::mContains, "requires \""},
    {"required-member", TMatch::mPrefix, "required field missing"},
    {"empty-name", TMatch::mSuffix, "name is empty"},
    {"purl-scheme", TMatch::mPrefix, "purl should start with"},
    {"hash-content", TMatch::mPrefix, "not a valid hash value"},
    {"bom-format", TMatch::mPrefix, "must be \"CycloneDX\""},
    {"bom-version", TMatch::mPrefix, "must be an integer"},
    {"serial-number", TMatch::mPrefix, "does not match pattern "},
    {"duplicate-bom-ref", TMatch::mPrefix, "duplicate bom-ref "},
    {"unresolved-reference", TMatch::mSuffix, "does not match any bom-ref in this document"},
    {"duplicate-dependency", TMatch::mPrefix, "duplicate dependency entry"},
    {"deprecated", TMatch::mContains, "deprecated"},
};
// clang-format on

bool Matches(const TKindMatch& aMatcher, const TFindingParts& aFinding)
{
    const std::string_view message = aFinding.Message;
    switch (aMatcher.Match) {
    case TMatch::mPlace:
        return aFinding.Place == aMatcher.Text;
    case TMatch::mPrefix:
        return message.starts_with(aMatcher.Text);
    case TMatch::mSuffix:
        return message.ends_with(aMatcher.Text);
    // Stands for mContains.
    default:
        return message.find(aMatcher.Text) != std::string_view::npos;
    }
}

// Compares the characters of the ids, not their pointers, because aId is a string_view.
std::size_t IndexOfKind(std::string_view aId)
{
    const auto found =
        std::find_if(Kinds.begin(), Kinds.end(), [aId](const TFindingKind& aKind) { return aKind.Id == aId; });
    return static_cast<std::size_t>(found - Kinds.begin());
}

}  // namespace

// "error: metadata - name is empty" has its colon at 5, so the rest starts at 7 and splits into
// the place "metadata" and the message "name is empty". The parts are copies and do not depend on
// aFinding afterwards.
TFindingParts SplitFinding(std::string_view aFinding)
{
    TFindingParts parts;
    const std::size_t colon = aFinding.find(": ");
    if (colon == std::string_view::npos) {
        parts.Message = aFinding;
        return parts;
    }
    parts.Level = aFinding.substr(0, colon);
    const std::string_view rest = aFinding.substr(colon + 2);
    const std::size_t dash = rest.find(" - ");
    // The level is kept and the place stays empty, so no mPlace entry can match.
    if (dash == std::string_view::npos) {
        parts.Message = rest;
        return parts;
    }
    parts.Place = rest.substr(0, dash);
    // Skips the three characters of " - ". A later " - " stays part of the message.
    parts.Message = rest.substr(dash + 3);
    return parts;
}

const std::vector<TFindingKind>& FindingKinds()
{
    return Kinds;
}

std::size_t FindingKindOf(const TFindingParts& aFinding)
{
    for (const TKindMatch& matcher : Matchers) {
        if (Matches(matcher, aFinding))
            return IndexOfKind(matcher.Id);
    }
    // The catch-all has to remain the last entry of Kinds, now index 20 of 21.
    return Kinds.size() - 1;
}

}  // namespace Ledgerwick
