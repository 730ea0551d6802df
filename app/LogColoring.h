#pragma once

#include <optional>

#include "app/Colors.h"

namespace Ledgerwick {

/// The columns of the log table, in their order; LevelValue is hidden.
enum class TLogColumn { lcTime, lcLevel, lcItem, lcMessage, lcLevelValue };

/// The font change for one cell of the log. aLevelValue is the row's stored level (empty for a cell without
/// row); aText and aBackground are the colours the table would draw the cell with. The time is dimmed on every
/// row; OK, Warning and Error rows take their colour in the other columns and a bold level text; any other value
/// is drawn as Info, in the normal colour.
TFontChange LogCellFont(std::optional<int> aLevelValue, TLogColumn aColumn, TRgb aText, TRgb aBackground);

}  // namespace Ledgerwick
