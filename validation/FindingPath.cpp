#include "validation/FindingPath.h"

#include <vector>

#include "validation/Finding.h"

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

std::string TFindingPath::Text() const
{
    std::vector<const TFindingPath*> steps;
    for (const TFindingPath* step = this; step != nullptr; step = step->FParent)
        steps.push_back(step);
    // The end, taken from the last step back, is all that a place of few steps needs; a deep place needs only as
    // much of its end and of its start as a cut place keeps, so its cost is bounded however deep it lies.
    std::vector<std::string> endSteps;
    std::size_t endBytes = 0;
    while (endSteps.size() < steps.size() && endBytes <= MaxPlaceBytes) {
        endSteps.push_back(steps[endSteps.size()]->StepText());
        endBytes += endSteps.back().size();
    }
    std::string end;
    end.reserve(endBytes);
    for (auto step = endSteps.rbegin(); step != endSteps.rend(); ++step)
        end += *step;
    if (endSteps.size() == steps.size())
        return CutPlaceForFinding(end);
    std::string start;
    for (auto step = steps.rbegin(); step != steps.rend() && start.size() <= MaxPlaceBytes / 2; ++step)
        start += (*step)->StepText();
    return JoinCutPlace(start, end);
}

}  // namespace Ledgerwick
