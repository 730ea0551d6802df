/*
 * Decides the font of one grid cell by a chain of early returns in which the first rule that
 * applies wins: no library, external library, then the rule of the column.
 */
#include "app/GridColoring.h"

namespace Ledgerwick {

TFontChange GridCellFont(const TRadLib* aLib, TGridColumn aColumn, TRgb aText, TRgb aBackground, bool aSbomOutdated)
{
    if (aLib == nullptr)
        return {};
    if (aLib->IsExternal())
        return {BlendColor(aText, aBackground, 60), false};
    switch (aColumn) {
    case TGridColumn::gcPersonality:
        if (aLib->Personality() == TRadPersonality::rpDelphi)
            return {};
        return {WarningTextColor(aBackground), true};
    case TGridColumn::gcVersion:
        // Must come before the test for a version.txt version, which would otherwise turn a
        // conflicting library green.
        if (aLib->HasVersionConflict())
            return {ErrorTextColor(aBackground), true};
        if (!aLib->TxtVersion().empty())
            return {OkTextColor(aBackground), true};
        return {};
    case TGridColumn::gcStatus:
        // aSbomOutdated outranks the status: rsHasSbom with an outdated SBOM gets the warning
        // colour, not the OK one.
        if (aLib->Status() == TRadLibStatus::rsNoSbom || aSbomOutdated)
            return {WarningTextColor(aBackground), false};
        if (aLib->Status() == TRadLibStatus::rsHasSbom)
            return {OkTextColor(aBackground), false};
        return {};
    default:
        return {};
    }
}

}  // namespace Ledgerwick
