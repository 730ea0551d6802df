#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "validation/FindingPath.h"
#include "json/TextPosition.h"

namespace Ledgerwick {

enum class TFindingLevel : std::uint8_t { flError, flWarning };

/// What a finding is about, fixed where the rule makes it; a report's rules are these kinds.
enum class TFindingKind : std::uint8_t {
    fkFileUnreadable,
    fkFileTooLarge,
    fkSchemaUnavailable,
    fkValidatorFailure,
    fkNotAJsonObject,
    fkNotAnObject,
    fkNotAnArray,
    fkNotInVocabulary,
    fkUnknownSpdxLicense,
    fkLicenseForm,
    fkRequiredMember,
    fkEmptyName,
    fkPurlScheme,
    fkHashContent,
    fkBomFormat,
    fkBomVersion,
    fkSerialNumber,
    fkDuplicateBomRef,
    fkUnresolvedReference,
    fkDuplicateDependency,
    fkDeprecated,
    // The schema of the declared version: the version itself, then one kind for each keyword.
    fkSpecVersion,
    fkSchemaType,
    fkSchemaRequired,
    fkSchemaAdditionalProperties,
    fkSchemaAdditionalItems,
    fkSchemaEnum,
    fkSchemaConst,
    fkSchemaPattern,
    fkSchemaFormat,
    fkSchemaMinLength,
    fkSchemaMaxLength,
    fkSchemaMinimum,
    fkSchemaMaximum,
    fkSchemaMinItems,
    fkSchemaMaxItems,
    fkSchemaUniqueItems,
    fkSchemaOneOf,
    fkSchemaNot,
};

struct TFindingKindInfo {
    const char* Id;
    const char* Description;
};

/// Every kind, in the order of TFindingKind.
const std::vector<TFindingKindInfo>& FindingKindTable();
const TFindingKindInfo& KindInfo(TFindingKind aKind);

/// The longest name or value, in characters, that a finding quotes whole.
inline constexpr std::size_t MaxQuotedChars = 256;

/// A name or value as a finding quotes it: as it is up to MaxQuotedChars characters (UTF-8 code points), else
/// its first MaxQuotedChars characters followed by "…", so that no document can make one finding's text long.
std::string CutForFinding(std::string_view aText);

/// The longest place, in bytes, that a finding gives whole. It is above the deepest place the JSON reader's
/// nesting limit allows when the names are the format's own (255 levels of "/components[0]" make 3.6 KB), and
/// still bounds the place of a document that nests hundreds of long-named members.
inline constexpr std::size_t MaxPlaceBytes = 4096;

/// The place text made from its start and its end, where aStart begins the full place and aEnd ends it, and the
/// full place is longer than MaxPlaceBytes: the start and the end, each cut before a step where they can be,
/// else between two characters, around "…", MaxPlaceBytes bytes at most in all. aStart and aEnd may overlap
/// but must each hold at least half of MaxPlaceBytes, so that the full place is never needed.
std::string JoinCutPlace(std::string_view aStart, std::string_view aEnd);

/// A place as a finding gives it: as it is up to MaxPlaceBytes bytes, else cut as JoinCutPlace does.
std::string CutPlaceForFinding(std::string_view aPlace);

/// The text of a chain of aCount steps, step i given by aStep(i) from the start, as CutPlaceForFinding gives
/// their whole; of a long chain only as many steps from each end are made as the cut text keeps.
std::string JoinSteps(std::size_t aCount, const std::function<std::string(std::size_t)>& aStep);

/// A member name as a JSON pointer (RFC 6901) gives it: "~" as "~0" and "/" as "~1", after it is cut as a place
/// quotes it (CutForFinding), so that a pointer is as bounded as a place.
std::string PointerToken(std::string_view aName);

/// One finding of a list, viewing into the list for its message, which must outlive it.
struct TFinding {
    TFindingLevel Level = TFindingLevel::flError;
    TFindingKind Kind = TFindingKind::fkValidatorFailure;
    std::string PlaceText;
    std::string_view Message;
    /// Where the value the finding speaks of begins, or where reading stopped for a text that is no JSON.
    TTextPosition Position;

    const std::string& Place() const { return PlaceText; }
    /// "error: " or "warning: ", the place, " - " and the message.
    std::string Line() const;
};

/// The findings of one document in the order they were made, kept compactly: each place is kept as its chain
/// of steps, every step, name and message once however many findings share it, so that thousands of findings in
/// one long-named array or below one deep place cost little more than their count. Places and pointers are made
/// when a finding is read, cut as CutPlaceForFinding does.
class TFindings {
public:
    TFindings();
    /// A copy keeps texts of its own, so it stays whole when the original goes, and a serial of its own, so
    /// that a path kept in the original is kept anew in the copy.
    TFindings(const TFindings& aOther);
    TFindings& operator=(const TFindings& aOther);
    /// The list moved from takes a new serial: the paths kept in it now name steps of the list moved to.
    TFindings(TFindings&& aOther) noexcept;
    TFindings& operator=(TFindings&& aOther) noexcept;
    ~TFindings() = default;

    /// A finding at a place in the document: its place, its pointer and its offset come from aPath. Its
    /// position is known once Locate has seen the text.
    void Add(TFindingLevel aLevel, TFindingKind aKind, const TFindingPath& aPath, std::string_view aMessage);
    /// A finding about the document as a whole or what lies outside it ("<file>", "<schema>", "<root>",
    /// "<validator>"): the place as given, the pointer "", at aPosition.
    void Add(TFindingLevel aLevel, TFindingKind aKind, std::string_view aPlace, std::string_view aMessage,
             TTextPosition aPosition = {});
    /// A finding whose place and pointer were made from a path that is gone before the finding is kept (the
    /// schema's findings wait to be compared with others): the place and the pointer as given, the position
    /// that of aOffset once Locate has seen the text.
    void Add(TFindingLevel aLevel, TFindingKind aKind, std::string_view aPlace, std::string_view aPointer,
             std::size_t aOffset, std::string_view aMessage);
    void Error(TFindingKind aKind, std::string_view aPlace, std::string_view aMessage, TTextPosition aPosition = {})
    {
        Add(TFindingLevel::flError, aKind, aPlace, aMessage, aPosition);
    }

    /// Turns the offsets of the findings made from a path into lines and columns of aText, the text the
    /// document was read from, in one pass over it.
    void Locate(std::string_view aText);

    std::size_t size() const { return FRecords.size(); }
    bool empty() const { return FRecords.empty(); }
    TFinding operator[](std::size_t aIndex) const;
    /// The JSON pointer of finding aIndex's place; "" for the document as a whole and for what lies outside it.
    std::string Pointer(std::size_t aIndex) const;

    /// Every finding's line, in order.
    std::vector<std::string> Lines() const;

private:
    enum class TStepKind : std::uint8_t { skPlace, skStart, skRootMember, skName, skIndex };
    static constexpr std::uint32_t NoStep = 0xFFFFFFFF;
    static constexpr std::uint32_t NoText = 0xFFFFFFFF;

    struct TStep {
        std::uint32_t Parent;
        std::uint32_t Text;
        TStepKind Kind;
    };

    struct TRecord {
        std::uint32_t Step;
        std::uint32_t Message;
        TFindingLevel Level;
        TFindingKind Kind;
        bool Pending;
        // The pointer as given, when the place is not a chain of steps that makes it.
        std::uint32_t Pointer;
        std::size_t Offset;
        TTextPosition Position;
    };

    std::uint32_t Intern(std::string_view aText);
    std::uint32_t KeepStep(std::uint32_t aParent, TStepKind aKind, std::string_view aText);
    std::uint32_t KeepPath(const TFindingPath& aPath);
    std::string StepText(const TStep& aStep) const;
    std::string PointerStep(const TStep& aStep) const;
    std::vector<const TStep*> Chain(std::uint32_t aStep) const;

    // Tells this list apart from every other, for the paths that remember the step they are kept as.
    std::uint64_t FSerial;
    // Each text once, with its number; FTexts finds a text by its number, pointing into FIndex's own keys, whose
    // places a move keeps and a copy does not.
    std::unordered_map<std::string, std::uint32_t> FIndex;
    std::vector<const std::string*> FTexts;
    std::unordered_map<std::uint64_t, std::uint32_t> FStepIndex;
    std::vector<TStep> FSteps;
    std::vector<TRecord> FRecords;
};

}  // namespace Ledgerwick
