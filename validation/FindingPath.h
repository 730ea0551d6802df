#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Ledgerwick {

/// A place in the document as a chain of steps that lives on the stack of the rules walking there: a start,
/// then member names, each joined by "/", and array indexes, each written "[i]". Its text is made only when a
/// finding names the place; each member name in it is cut as CutForFinding does, and the whole as
/// CutPlaceForFinding does, without making the text of a deep place whole.
class TFindingPath {
public:
    /// A start such as "components" or "metadata/component"; the walk of the bom-refs starts with "".
    explicit TFindingPath(std::string_view aStart) : FStep(aStart) {}
    TFindingPath(const TFindingPath& aParent, std::string_view aName) : FParent(&aParent), FStep(aName) {}
    TFindingPath(const TFindingPath& aParent, std::size_t aIndex) : FParent(&aParent), FIndex(aIndex), FIsIndex(true) {}

    std::string Text() const;

private:
    // This step as the place shows it: "/name" (the start without "/"), or "[i]".
    std::string StepText() const;

    const TFindingPath* FParent = nullptr;
    std::string_view FStep;
    std::size_t FIndex = 0;
    bool FIsIndex = false;
};

}  // namespace Ledgerwick
