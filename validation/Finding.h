#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

/// One finding of a list, viewing into the list, which must outlive it.
struct TFinding {
    TFindingLevel Level = TFindingLevel::flError;
    TFindingKind Kind = TFindingKind::fkValidatorFailure;
    std::string_view PlaceHead;
    std::string_view PlaceTail;
    std::string_view Message;

    std::string Place() const;
    /// "error: " or "warning: ", the place, " - " and the message.
    std::string Line() const;
};

/// The findings of one document in the order they were made, kept compactly: each place is cut as
/// CutPlaceForFinding does, then split before its
/// last step and the part before it, like every message, is kept once however many findings share it, so that
/// thousands of findings in one long-named array cost little more than their count.
class TFindings {
public:
    TFindings() = default;
    /// A copy keeps texts of its own: it stays whole when the original goes.
    TFindings(const TFindings& aOther);
    TFindings& operator=(const TFindings& aOther);
    TFindings(TFindings&&) noexcept = default;
    TFindings& operator=(TFindings&&) noexcept = default;
    ~TFindings() = default;

    void Add(TFindingLevel aLevel, TFindingKind aKind, std::string_view aPlace, std::string_view aMessage);
    void Error(TFindingKind aKind, std::string_view aPlace, std::string_view aMessage)
    {
        Add(TFindingLevel::flError, aKind, aPlace, aMessage);
    }

    std::size_t size() const { return FRecords.size(); }
    bool empty() const { return FRecords.empty(); }
    TFinding operator[](std::size_t aIndex) const;

    /// Every finding's line, in order.
    std::vector<std::string> Lines() const;

private:
    struct TRecord {
        std::uint32_t Head;
        std::uint32_t Message;
        std::uint32_t TailOffset;
        std::uint32_t TailLength;
        TFindingLevel Level;
        TFindingKind Kind;
    };

    std::uint32_t Intern(std::string_view aText);

    // Each text once, with its number; FTexts finds a text by its number, pointing into FIndex's own keys, whose
    // places a move keeps and a copy does not.
    std::unordered_map<std::string, std::uint32_t> FIndex;
    std::vector<const std::string*> FTexts;
    std::string FTails;
    std::vector<TRecord> FRecords;
};

}  // namespace Ledgerwick
