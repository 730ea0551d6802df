#pragma once

#include "app/Colors.h"
#include "app/LibGrid.h"

namespace Ledgerwick {

/// The font change for one cell of the library grid showing aLib (nullptr for a row without library). aText and
/// aBackground are the colours the grid would draw the cell with. External rows are dimmed as a whole; otherwise
/// personalities other than Delphi, the origin of the version and a missing, outdated (aSbomOutdated, in the
/// colour of a missing one) or present SBOM are coloured.
TFontChange GridCellFont(const TRadLib* aLib, TGridColumn aColumn, TRgb aText, TRgb aBackground,
                         bool aSbomOutdated = false);

}  // namespace Ledgerwick
