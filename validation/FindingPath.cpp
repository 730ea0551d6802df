/*
 * Turns a chain of path steps into the place, pointer and offset shown in a finding. Each step
 * knows just its parent, so Chain collects from the last step up to the start and reverses; Text
 * and Pointer then pass JoinSteps a callback that makes one step's text on request.
 */
#include "validation/FindingPath.h"

#include "validation/Finding.h"
#include "json/Json.h"

namespace Ledgerwick {

std::string TFindingPath::StepText() const
{
    if (FIsIndex)
        return "[" + std::to_string(FIndex) + "]";
    // A member name of the document may be of any length; a place quotes it cut.
    std::string text = FParent != nullptr ? "/" : "";
    text += CutForFinding(FStep);
    return text;
}

std::string TFindingPath::PointerStep() const
{
    if (FIsIndex)
        return "/" + std::to_string(FIndex);
    // Such a start may hold several names, so its "/" stay unescaped: "metadata/component" becomes
    // "/metadata/component". The empty start adds nothing, and index 2 below it gives "/2".
    if (FParent == nullptr && !FIsRootMember)
        return FStep.empty() ? std::string() : "/" + std::string(FStep);
    return "/" + PointerToken(FStep);
}

std::vector<const TFindingPath*> TFindingPath::Chain() const
{
    std::vector<const TFindingPath*> steps;
    for (const TFindingPath* step = this; step != nullptr; step = step->FParent)
        steps.push_back(step);
    return {steps.rbegin(), steps.rend()};
}

std::string TFindingPath::Text() const
{
    const auto steps = Chain();
    return JoinSteps(steps.size(), [&](std::size_t aIndex) { return steps[aIndex]->StepText(); });
}

std::string TFindingPath::Pointer() const
{
    const auto steps = Chain();
    return JoinSteps(steps.size(), [&](std::size_t aIndex) { return steps[aIndex]->PointerStep(); });
}

std::size_t TFindingPath::Offset() const
{
    for (const TFindingPath* step = this; step != nullptr; step = step->FParent)
        if (step->FValue != nullptr)
            return step->FValue->Offset();
    return 0;
}

}  // namespace Ledgerwick
