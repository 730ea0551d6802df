#include "validation/FindingPath.h"

#include <vector>

#include "validation/Finding.h"

namespace Ledgerwick {

std::string TFindingPath::Text() const
{
    std::vector<const TFindingPath*> steps;
    for (const TFindingPath* step = this; step != nullptr; step = step->FParent)
        steps.push_back(step);
    std::string text;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if ((*step)->FIsIndex) {
            text.append("[").append(std::to_string((*step)->FIndex)).append("]");
        } else {
            if ((*step)->FParent != nullptr)
                text += '/';
            // A member name of the document may be of any length; a place quotes it cut.
            text += CutForFinding((*step)->FStep);
        }
    }
    return text;
}

}  // namespace Ledgerwick
