#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/LibGrid.h"
#include "cli/View.h"

namespace Ledgerwick {

/// How the library table is written.
struct TTableStyle {
    TLogFormat Format = TLogFormat::lfText;
    /// In the colours of the window's grid.
    bool Colored = false;
    /// Lines wider than this are cut with "..."; 0 never cuts.
    std::size_t MaxWidth = 0;
};

/// The rows of the library grid in record order, as a header line and one line a row with the columns Folder,
/// Library, Version, Personality, Status and Note. In the text form the columns are aligned and a line ends
/// after its last non-empty cell; in the tab-separated form cells are joined by tabs and never cut. A text table
/// wider than MaxWidth keeps the Status column whole while it can: the notes are cut or left out first, then
/// the library names are cut (down to 12 characters), then the lines are cut at the end.
std::vector<std::string> LibraryTableLines(const TLibGrid& aGrid, const TTableStyle& aStyle);

}  // namespace Ledgerwick
