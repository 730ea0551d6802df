#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

class TFindings;
class TJsonValue;

/// A place in the document as a chain of steps that lives on the stack of the rules walking there: a start,
/// then member names, each joined by "/", and array indexes, each written "[i]". Each step may name the value
/// that stands there, which gives a finding its position in the text. Its text is made only when a finding names
/// the place; each member name in it is cut as CutForFinding does, and the whole as CutPlaceForFinding does,
/// without making the text of a deep place whole.
class TFindingPath {
public:
    /// A start such as "components" or "metadata/component" (member names of the root joined by "/"); the walk
    /// of the bom-refs starts with "", the root itself.
    explicit TFindingPath(std::string_view aStart, const TJsonValue* aValue = nullptr) : FStep(aStart), FValue(aValue)
    {
    }
    /// A member of the value at aParent; aValue is the member's value, nullptr when the member is missing.
    TFindingPath(const TFindingPath& aParent, std::string_view aName, const TJsonValue* aValue = nullptr)
        : FParent(&aParent), FStep(aName), FValue(aValue)
    {
    }
    TFindingPath(const TFindingPath& aParent, std::size_t aIndex, const TJsonValue* aValue = nullptr)
        : FParent(&aParent), FValue(aValue), FIndex(aIndex), FIsIndex(true)
    {
    }
    /// A member of the root that the document names, as a start: the place shows it as a start ("colour"), the
    /// pointer as the member name it is, escaped ("/a~1b" for "a/b"), where a start's "/" joins names.
    static TFindingPath RootMember(std::string_view aName, const TJsonValue* aValue = nullptr)
    {
        TFindingPath path(aName, aValue);
        path.FIsRootMember = true;
        return path;
    }

    std::string Text() const;
    /// The JSON pointer (RFC 6901) of the place, cut as places are when it is longer than MaxPlaceBytes.
    std::string Pointer() const;
    /// Where the value of the place begins in the text, or the nearest value above it when it has none (a missing
    /// member is where the object that lacks it begins); 0 when no step names a value.
    std::size_t Offset() const;

private:
    friend class TFindings;

    // The steps from the start to this one.
    std::vector<const TFindingPath*> Chain() const;
    // This step as the place shows it: "/name" (the start without "/"), or "[i]".
    std::string StepText() const;
    // This step as a pointer shows it: "/" and the name with "~" and "/" escaped, "/i", or the start's names.
    std::string PointerStep() const;

    const TFindingPath* FParent = nullptr;
    std::string_view FStep;
    const TJsonValue* FValue = nullptr;
    std::size_t FIndex = 0;
    bool FIsIndex = false;
    bool FIsRootMember = false;
    // The step this path is kept as in the list that last took a finding at it, so that the findings below one
    // place take its steps once.
    mutable std::uint64_t FKeptIn = 0;
    mutable std::uint32_t FKeptAs = 0;
};

}  // namespace Ledgerwick
