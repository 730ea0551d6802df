/*
 * Turns the grid of libraries into lines of text. LibraryTableLines gathers a header and one row
 * of cells per record, measures the widest cell of each column, narrows the table where a limit is
 * set, and renders each row either aligned or separated by tabs. Widths are display widths taken
 * after escaping. FitToWidth has to change cells and widths together, because AlignedLine works
 * out its padding from both.
 */
#include "cli/LibraryTable.h"

#include <algorithm>
#include <array>

#include "app/GridColoring.h"
#include "cli/LogText.h"
#include "cli/StyledLine.h"

namespace Ledgerwick {

namespace {

constexpr std::array Columns = {TGridColumn::gcFolder,      TGridColumn::gcLibrary, TGridColumn::gcVersion,
                                TGridColumn::gcPersonality, TGridColumn::gcStatus,  TGridColumn::gcNote};
// The size follows Columns, but the order is kept by hand and must match it.
constexpr std::array<const char*, Columns.size()> Captions = {"Folder",      "Library", "Version",
                                                              "Personality", "Status",  "Note"};
constexpr char ColumnGap[] = "  ";
// sizeof counts the closing null: 3 - 1 = 2.
constexpr std::size_t GapWidth = sizeof ColumnGap - 1;
// This and the next two are indexes into Columns and must be changed with it when a column is
// added or moved.
constexpr std::size_t LibraryColumn = 1;
constexpr std::size_t StatusColumn = 4;
constexpr std::size_t NoteColumn = 5;
// A library name cut shorter than this no longer tells one library from another.
constexpr std::size_t MinLibraryWidth = 12;
// "x..." is the shortest cut note worth showing.
constexpr std::size_t MinNoteWidth = 4;

using TCells = std::array<TStyledText, Columns.size()>;
using TWidths = std::array<std::size_t, Columns.size()>;

// The font is set even for a plain table; aStyle.Colored comes into play only when the line is
// rendered.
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

std::string AlignedLine(const TCells& aCells, const TWidths& aWidths, const TTableStyle& aStyle)
{
    // With text in cells 0, 1 and 4, last is 4: cells 2 and 3 become blanks and nothing is written
    // for cell 5.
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
        // Each width must be at least that of its cell, as the unsigned subtraction would
        // otherwise wrap to a huge count.
        pieces.push_back({std::string(aWidths[c] - DisplayWidth(aCells[c].Text), ' ') + ColumnGap, {}});
    }
    return RenderLine(pieces, aStyle.Colored, aStyle.MaxWidth);
}

// Empty cells keep their tabs, so every line has the same number of fields.
std::string TabLine(const TCells& aCells, const TTableStyle& aStyle)
{
    std::vector<TStyledText> pieces;
    for (std::size_t c = 0; c < aCells.size(); ++c) {
        if (c != 0)
            pieces.push_back({"\t", {}});
        pieces.push_back(aCells[c]);
    }
    return RenderLine(pieces, aStyle.Colored);
}

void CutCell(TStyledText& aCell, std::size_t aWidth)
{
    // A width of 0 is handled apart, because RenderLine takes 0 as no limit.
    if (DisplayWidth(aCell.Text) > aWidth)
        aCell.Text = aWidth == 0 ? std::string() : RenderLine({{aCell.Text, {}}}, false, aWidth);
}

// A line that would be wider than the terminal keeps its Status whole as long as it can: the note gives way
// first, then the library's name, down to MinLibraryWidth; what is still too wide is cut at the end.
void FitToWidth(std::vector<TCells>& aTable, TWidths& aWidths, std::size_t aMaxWidth)
{
    // Widths of 20, 30, 8, 10 and 12 with four gaps of 2 make 88.
    std::size_t throughStatus = 0;
    for (std::size_t c = 0; c <= StatusColumn; ++c)
        throughStatus += aWidths[c] + (c != 0 ? GapWidth : 0);
    if (throughStatus > aMaxWidth && aWidths[LibraryColumn] > MinLibraryWidth) {
        const std::size_t excess = throughStatus - aMaxWidth;
        // With 88 and a limit of 80, the excess is 8 and a library column of 30 shrinks to 22.
        // With a limit of 60 the excess is 28, so it stops at 12 and the line, still 70 wide up to
        // Status, is cut when rendered. Adding the excess to the minimum before comparing avoids
        // an unsigned value below zero.
        const std::size_t library =
            aWidths[LibraryColumn] > MinLibraryWidth + excess ? aWidths[LibraryColumn] - excess : MinLibraryWidth;
        throughStatus -= aWidths[LibraryColumn] - library;
        aWidths[LibraryColumn] = library;
        for (TCells& cells : aTable)
            CutCell(cells[LibraryColumn], library);
    }
    // With 70 used and a limit of 80, the note gets 80 - 70 - 2 = 8. With 75 used only 3 are left,
    // less than MinNoteWidth, so the whole column is emptied, its caption included.
    const std::size_t noteRoom = throughStatus + GapWidth < aMaxWidth ? aMaxWidth - throughStatus - GapWidth : 0;
    for (TCells& cells : aTable)
        CutCell(cells[NoteColumn], noteRoom >= MinNoteWidth ? noteRoom : 0);
}

}  // namespace

std::vector<std::string> LibraryTableLines(const TLibGrid& aGrid, const TTableStyle& aStyle)
{
    std::vector<TCells> table{HeaderCells()};
    for (std::size_t record = 0; record < aGrid.RowCount(); ++record)
        table.push_back(RowCells(aGrid, record));

    // The header is measured too, so a column is never narrower than its caption before fitting.
    TWidths widths{};
    for (const TCells& cells : table) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(cells[c].Text));
    }
    if (aStyle.Format == TLogFormat::lfText && aStyle.MaxWidth != 0)
        FitToWidth(table, widths, aStyle.MaxWidth);
    std::vector<std::string> lines;
    for (const TCells& cells : table)
        lines.push_back(aStyle.Format == TLogFormat::lfTsv ? TabLine(cells, aStyle)
                                                           : AlignedLine(cells, widths, aStyle));
    return lines;
}

}  // namespace Ledgerwick
