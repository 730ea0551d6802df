/*
 * Writes the library grid as lines for a terminal or as tab-separated text. LibraryTableLines
 * works in three passes: it collects the cells of the header and all records, measures the widest
 * cell of each column, then renders the lines. The widths need the complete table, so no line can
 * be written earlier. Texts are escaped when the cells are made, so what is measured is what is
 * printed.
 */
#include "cli/LibraryTable.h"

#include <algorithm>
#include <array>

#include "app/GridColoring.h"
#include "cli/LogText.h"
#include "cli/StyledLine.h"

namespace Ledgerwick {

namespace {

// Captions is paired with this by position, so a change here needs the same change there.
constexpr std::array Columns = {TGridColumn::gcFolder,      TGridColumn::gcLibrary, TGridColumn::gcVersion,
                                TGridColumn::gcPersonality, TGridColumn::gcStatus,  TGridColumn::gcNote};
constexpr std::array<const char*, Columns.size()> Captions = {"Folder",      "Library", "Version",
                                                              "Personality", "Status",  "Note"};
constexpr char ColumnGap[] = "  ";

using TCells = std::array<TStyledText, Columns.size()>;

TCells RowCells(const TLibGrid& aGrid, std::size_t aRecord)
{
    TCells cells;
    const TRadLib* lib = aGrid.LibOfRecord(aRecord);
    for (std::size_t c = 0; c < Columns.size(); ++c)
        // Catalog texts and folder names are written as the log writes them: one row is always one line.
        cells[c] = {EscapeLogText(CellText(aGrid.Row(aRecord), Columns[c])),
                    GridCellFont(lib, Columns[c], TerminalText, TerminalBackground, aGrid.SbomOutdated(aRecord))};
    return cells;
}

TCells HeaderCells()
{
    TCells cells;
    for (std::size_t c = 0; c < Columns.size(); ++c)
        cells[c] = {Captions[c], {}};
    return cells;
}

std::string AlignedLine(const TCells& aCells, const std::array<std::size_t, Columns.size()>& aWidths,
                        const TTableStyle& aStyle)
{
    // Finds where the line ends: with an empty note it stops after the status and has no trailing
    // blanks. If all cells are empty, the first one remains.
    std::size_t last = 0;
    for (std::size_t c = 0; c < aCells.size(); ++c) {
        if (!aCells[c].Text.empty())
            last = c;
    }
    std::vector<TStyledText> pieces;
    for (std::size_t c = 0; c <= last; ++c) {
        pieces.push_back(aCells[c]);
        if (c == last)
            break;
        // A column 8 wide holding "xml" gets 5 blanks and the gap of 2. The subtraction is
        // unsigned, so the widths must come from a table that includes this row.
        pieces.push_back({std::string(aWidths[c] - DisplayWidth(aCells[c].Text), ' ') + ColumnGap, {}});
    }
    return RenderLine(pieces, aStyle.Colored, aStyle.MaxWidth);
}

std::string TabLine(const TCells& aCells, const TTableStyle& aStyle)
{
    std::vector<TStyledText> pieces;
    // Empty cells are kept, so a column has the same number of tabs before it in each line.
    for (std::size_t c = 0; c < aCells.size(); ++c) {
        if (c != 0)
            pieces.push_back({"\t", {}});
        pieces.push_back(aCells[c]);
    }
    return RenderLine(pieces, aStyle.Colored);
}

}  // namespace

std::vector<std::string> LibraryTableLines(const TLibGrid& aGrid, const TTableStyle& aStyle)
{
    std::vector<TCells> table{HeaderCells()};
    for (std::size_t record = 0; record < aGrid.RowCount(); ++record)
        table.push_back(RowCells(aGrid, record));

    // Starts at zero, and the header counts as a row, so a column is at least as wide as its
    // caption.
    std::array<std::size_t, Columns.size()> widths{};
    for (const TCells& cells : table) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(cells[c].Text));
    }
    std::vector<std::string> lines;
    for (const TCells& cells : table)
        lines.push_back(aStyle.Format == TLogFormat::lfTsv ? TabLine(cells, aStyle)
                                                           : AlignedLine(cells, widths, aStyle));
    return lines;
}

}  // namespace Ledgerwick
