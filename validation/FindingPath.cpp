#include "validation/FindingPath.h"

#include <vector>

namespace Ledgerwick {

void TFindingPath::AppendTo(std::string& aOut) const
{
    std::vector<const TFindingPath*> steps;
    for (const TFindingPath* step = this; step != nullptr; step = step->FParent)
        steps.push_back(step);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if ((*step)->FIsIndex) {
            aOut.append("[").append(std::to_string((*step)->FIndex)).append("]");
        } else {
            if ((*step)->FParent != nullptr)
                aOut += '/';
            aOut += (*step)->FStep;
        }
    }
}

std::string TFindingPath::Text() const
{
    std::string text;
    AppendTo(text);
    return text;
}

std::string TFindingPath::Text(std::string_view aName) const
{
    std::string text;
    AppendTo(text);
    text.append("/").append(aName);
    return text;
}

}  // namespace Ledgerwick
