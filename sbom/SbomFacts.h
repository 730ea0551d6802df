#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/TextDigest.h"
#include "sbom/DependsOnFacts.h"
#include "json/JsonEvents.h"

namespace Ledgerwick {

/// A text of an SBOM kept as far as a comparison with the writer's texts needs it: its start, and whether it went
/// on, so that a hand-edited file costs little however long its texts are.
struct TSeenText {
    /// False when the member is absent or holds an object or an array.
    bool Present = false;
    std::string Head;
    /// True when the text is longer than Head.
    bool Cut = false;
    /// The digest of the whole text, where a text is compared with others of the file (Same) and was cut.
    std::optional<TTextDigest> Digest;

    /// True when the text is aText exactly (both absent counts as the same).
    bool Equals(std::optional<std::string_view> aText) const;
    /// True when both are present and the same text; a cut one needs its digest.
    bool Same(const TSeenText& aOther) const;
};

/// The subject component's members that a comparison reads, in the order of its reasons.
inline constexpr const char* SubjectKeys[] = {"name", "version", "description", "group",
                                              "purl", "bom-ref", "copyright"};
inline constexpr std::size_t SubjectKeyCount = std::size(SubjectKeys);

/// The facts of an existing SBOM that a comparison reads, each as the document model's first member of that name
/// gives it: the root's "bomFormat", the subject's members, the values of the metadata's properties of the names
/// asked for, the name and version of the first tool of the IDE's publisher and the "dependsOn" of the first
/// dependency entry of the subject's bom-ref.
struct TSbomFacts {
    bool IsObject = false;
    TSeenText BomFormat;
    TSeenText Subject[SubjectKeyCount];
    /// By the names asked for; a name without a property is absent.
    std::map<std::string, TSeenText, std::less<>> Properties;
    TSeenText ToolName;
    TSeenText ToolVersion;
    /// As far as a comparison of it with the writer's list as a set needs it.
    TDependsOnFacts DependsOn;
};

/// Collects TSbomFacts from a reading of the text, keeping of each text at most its first aTextLimit bytes (cut
/// at a character's start), with the digest of a longer one that is matched against others (the subject's bom-ref,
/// the refs of the dependencies, the subject's dependsOn), and nothing of the values it does not read.
class TSbomFactsReader : public TJsonEvents {
public:
    /// Where an earlier reading found the subject's dependency entry, when it came too late to be read there.
    struct TLateFacts {
        /// The subject's bom-ref, when the dependencies stood before it.
        std::optional<std::optional<TSeenText>> SubjectRef;
        /// The index of the subject's entry among the dependencies, when its list stood before its ref.
        std::optional<std::size_t> Entry;
    };

    /// aPropertyNames: the properties whose values are kept; aWrittenDependsOn: the writer's "dependsOn" texts of
    /// the subject, against which the existing ones are kept.
    TSbomFactsReader(std::vector<std::string> aPropertyNames, std::vector<std::string> aWrittenDependsOn,
                     std::size_t aTextLimit, TLateFacts aLate = {});

    std::size_t TextLimit() const override { return FTextLimit; }
    void Restart() override;
    void BeginObject() override { Begin(true); }
    void BeginArray() override { Begin(false); }
    void End() override;
    void Key(const TJsonText& aName) override;
    void String(const TJsonText& aText) override { Scalar(aText, aText); }
    void Number(const TJsonText& aLiteral) override { Scalar(aLiteral, aLiteral); }
    void Bool(bool aValue) override
    {
        const std::string_view text = aValue ? "true" : "false";
        Scalar(text, text);
    }
    void Null() override { Scalar(std::string_view(""), std::string_view("null")); }

    const TSbomFacts& Facts() const { return FFacts; }
    /// True when the subject's dependency list stood where it was not yet known as the subject's: a reading with
    /// Late() given reads it.
    bool CameLate() const { return FRefCameLate || FEntryCameLate; }
    /// What this reading found of where the subject's dependency list stands.
    TLateFacts Late() const;

private:
    enum class TRole : std::uint8_t {
        rRoot,
        rMetadata,
        rSubject,
        rToolsObject,
        rTools,
        rTool,
        rProperties,
        rProperty,
        rDependencies,
        rDependency,
        rDependsOn
    };
    struct TFrame {
        TRole Role = TRole::rRoot;
        std::uint32_t Seen = 0;
        // The member whose value comes next, as its bit in Seen; 0 for one that is not read.
        std::uint32_t Next = 0;
        TSeenText First, Second, Third;
        // Dependency entries: the index of this one, or the count of those met so far; whether its list stood
        // before its ref.
        std::size_t Index = 0;
        bool ListSkipped = false;
        TDependsOnCollector Depends;
    };

    void Begin(bool aObject);
    void Scalar(const TJsonText& aMemberText, const TJsonText& aElementText);
    /// aCompared: the text is matched against others of the file, so a cut one keeps its digest.
    TSeenText Seen(const TJsonText& aText, bool aCompared = false) const;
    bool IsSubjectRef(const TSeenText& aRef) const;
    void EndOf(TFrame& aFrame);
    void AddDependency(TFrame& aFrame, const TJsonText& aText);

    std::vector<std::string> FPropertyNames;
    // Shared, so that the reader can be moved while the collectors look at it.
    std::shared_ptr<const TWrittenDependsOn> FWrittenDependsOn;
    std::size_t FTextLimit;
    TLateFacts FGiven;
    TSbomFacts FFacts;
    std::vector<TFrame> FFrames;
    // The depth inside a value that is not read.
    std::size_t FSkipped = 0;
    bool FRefKnown = false;
    bool FRefCameLate = false;
    bool FEntryCameLate = false;
    std::size_t FEntry = 0;
    bool FToolFound = false;
    bool FDependencyFound = false;
    std::optional<TSeenText> FSubjectRef;
};

}  // namespace Ledgerwick
