#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    /// True when the text is aText exactly (both absent counts as the same).
    bool Equals(std::optional<std::string_view> aText) const;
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
    std::vector<std::string> DependsOn;
};

/// Collects TSbomFacts from a reading of the text, keeping of each text at most its first aTextLimit bytes (cut
/// at a character's start) and nothing of the values it does not read.
class TSbomFactsReader : public TJsonEvents {
public:
    /// aPropertyNames: the properties whose values are kept. aSubjectRef: the subject's bom-ref when a reading
    /// before found it too late for the dependencies (SubjectRefCameLate).
    TSbomFactsReader(std::vector<std::string> aPropertyNames, std::size_t aTextLimit,
                     std::optional<std::optional<std::string>> aSubjectRef = std::nullopt);

    void Restart() override;
    void BeginObject() override { Begin(true); }
    void BeginArray() override { Begin(false); }
    void End() override;
    void Key(std::string_view aName) override;
    void String(std::string_view aText) override { Scalar(aText, aText); }
    void Number(std::string_view aLiteral) override { Scalar(aLiteral, aLiteral); }
    void Bool(bool aValue) override { Scalar(aValue ? "true" : "false", aValue ? "true" : "false"); }
    void Null() override { Scalar("", "null"); }

    const TSbomFacts& Facts() const { return FFacts; }
    /// True when the dependencies came before the subject's bom-ref was known: a reading with it given is needed.
    bool SubjectRefCameLate() const { return FRefCameLate; }
    /// The subject's bom-ref as the reading found it (none when absent or no text).
    const std::optional<std::string>& SubjectRef() const { return FSubjectRef; }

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
        std::vector<std::string> Depends;
    };

    void Begin(bool aObject);
    void Scalar(std::string_view aMemberText, std::string_view aElementText);
    TSeenText Seen(std::string_view aText) const;
    bool IsSubjectRef(const TSeenText& aRef) const;
    void EndOf(TFrame& aFrame);

    std::vector<std::string> FPropertyNames;
    std::size_t FTextLimit;
    std::optional<std::optional<std::string>> FGivenRef;
    TSbomFacts FFacts;
    std::vector<TFrame> FFrames;
    // The depth inside a value that is not read.
    std::size_t FSkipped = 0;
    bool FRefKnown = false;
    bool FRefCameLate = false;
    bool FToolFound = false;
    bool FDependencyFound = false;
    std::optional<std::string> FSubjectRef;
};

}  // namespace Ledgerwick
