/*
 * Chooses a log cell's font from its column and its row's level.
 */
#include "app/LogColoring.h"

namespace Ledgerwick {

TFontChange LogCellFont(std::optional<int> aLevelValue, TLogColumn aColumn, TRgb aText, TRgb aBackground)
{
    if (!aLevelValue)
        return {};
    // Tested before the level, so the time stays dimmed on error rows too.
    if (aColumn == TLogColumn::lcTime)
        return {BlendColor(aText, aBackground, 65), false};
    TFontChange change;
    // The numbers are the values of TLogLevel (llOk 1, llWarning 2, llError 3) and must change
    // with them.
    switch (*aLevelValue) {
    case 1:
        change.Color = OkTextColor(aBackground);
        break;
    case 2:
        change.Color = WarningTextColor(aBackground);
        break;
    case 3:
        change.Color = ErrorTextColor(aBackground);
        break;
    default:
        return {};
    }
    change.AddBold = aColumn == TLogColumn::lcLevel;
    return change;
}

}  // namespace Ledgerwick
