/*
 * Runs scan in-process against terminals described by the tests and checks the table's columns,
 * order, cutting, TSV form and colours. TableOf takes the table out of the output, and a catalog
 * scanned from the same root gives the expected rows: line i + 1 of the table belongs to library
 * i, after the caption line. A TCliTerminal is given as is-a-terminal, columns and NO_COLOR; the
 * width tests set the last, so that no escape sequence counts towards a line's length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "tests/cli/CliRun.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"

namespace Ledgerwick {
namespace {

using Testing::RunTool;
using Testing::SplitLines;

// The caption line at full width, which also gives the places of the columns: Library 14, Version
// 46, Personality 63, Status 76, Note 93. They follow from the sample's longest cells, so a longer
// name in the sample means a change here.
const std::string Header = "Folder        Library                         Version          Personality  Status  "
                           "         Note";

/// The sample installation in a folder of its own, with an empty registry.
class CliTerminal : public ::testing::Test {
protected:
    void SetUp() override { FRoot = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir.Path()); }

    /// The table of a text scan: the lines after the blank line that follows the log.
    static std::vector<std::string> TableOf(const std::string& aOut)
    {
        const std::vector<std::string> lines = SplitLines(aOut);
        std::size_t blank = 0;
        while (blank < lines.size() && !lines[blank].empty())
            ++blank;
        // Without a blank line, blank equals the number of lines; min then gives an empty table
        // instead of an iterator past the end.
        return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(blank + 1, lines.size())), lines.end()};
    }

    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
    std::string FRoot;
};

TEST_F(CliTerminal, ScanTableShowsEveryLibraryInEnumerationOrderWithAlignedColumns)
{
    const auto run = RunTool({"scan", "--root", FRoot});
    ASSERT_EQ(run.Code, TExitCode::ecOk) << run.Out << run.Err;
    const std::vector<std::string> table = TableOf(run.Out);
    TRadLibCatalog catalog;
    catalog.Scan(FRoot);
    ASSERT_EQ(table.size(), catalog.Count() + 1) << run.Out;
    EXPECT_EQ(table[0], Header);

    // Each cell starts where its caption does; a line ends after its last non-empty cell.
    const std::vector<std::string> captions = {"Library", "Version", "Personality", "Status", "Note"};
    for (std::size_t i = 0; i < catalog.Count(); ++i) {
        const TRadLib& lib = catalog[i];
        const std::string& line = table[i + 1];
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind(lib.Folder() + " ", 0), 0u) << "enumeration order";
        EXPECT_NE(line.back(), ' ') << "a line ends after its last cell";
        // The sample's own SBOM (of soap) is not the one the writer makes.
        const std::vector<std::string> cells = {lib.DisplayName(), lib.Version(), lib.PersonalityText(),
                                                lib.IsExternal()                           ? "external vendor"
                                                : lib.Status() == TRadLibStatus::rsHasSbom ? "SBOM outdated"
                                                                                           : "SBOM missing",
                                                lib.Note()};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::size_t at = Header.find(captions[c]);
            // An empty cell leaves no padding behind: the longest line without a note ends at 76 +
            // 15 = 91, before Note at 93.
            if (cells[c].empty()) {
                EXPECT_LT(line.size(), at) << captions[c];
                continue;
            }
            EXPECT_EQ(line.substr(at, cells[c].size()), cells[c]) << captions[c];
            EXPECT_EQ(line.substr(at - 2, 2), "  ") << captions[c];
        }
    }
}

TEST_F(CliTerminal, TableIsCutToTheTerminalWidthButNeverInAPipe)
{
    const std::string conflictNote =
        "WARNING: version.txt (2.5) differs from BPL version (2.5.0.0) - using version.txt";
    struct TCase {
        TCliTerminal Terminal;
        std::size_t Widest;
        bool Cut;
    };
    // The caption Note has four characters and starts at 97 - 4 = 93; with the 81 characters of
    // the conflict note the widest line has 174.
    const std::size_t full = Header.size() - 4 + conflictNote.size();
    // A pipe with 60 columns and a terminal with 0 both show the table in full; a terminal with a
    // width above 0 cuts it. At 3 columns there is room for the dots alone.
    const std::vector<TCase> cases = {
        {{false, 60, true}, full, false},
        {{true, 0, true}, full, false},
        {{true, 60, true}, 60, true},
        {{true, 3, true}, 3, true},
    };
    for (const TCase& c : cases) {
        const auto table = TableOf(RunTool({"scan", "--root", FRoot}, c.Terminal).Out);
        SCOPED_TRACE(std::to_string(c.Terminal.IsTerminal) + " " + std::to_string(c.Terminal.Columns));
        std::size_t widest = 0;
        bool cut = false;
        for (const std::string& line : table) {
            widest = std::max(widest, line.size());
            cut = cut || line.ends_with("...");
        }
        // Equality, not an upper limit: a cut line has to use the full width.
        EXPECT_EQ(widest, c.Widest);
        EXPECT_EQ(cut, c.Cut);
        const bool hasNote = std::any_of(table.begin(), table.end(),
                                         [&](const std::string& aLine) { return aLine.ends_with(conflictNote); });
        EXPECT_EQ(hasNote, !c.Cut);
    }
}

// Notes are cut first, then left out, and last the Library column shrinks. At 120 columns a note
// has 120 - 93 = 27 characters; at 96 it would have 3, and none is shown. At 80 the table is 91 -
// 80 = 11 characters too wide, which Library gives up: 30 - 11 = 19.
TEST_F(CliTerminal, StatusStaysWholeWhileNoteThenLibraryGiveWay)
{
    TRadLibCatalog catalog;
    catalog.Scan(FRoot);
    // The external check comes first, so a vendor's library is not judged by its SBOM. No generate
    // has run here, so an SBOM that is present counts as outdated.
    const auto statusOf = [](const TRadLib& aLib) -> std::string {
        return aLib.IsExternal()                           ? "external vendor"
               : aLib.Status() == TRadLibStatus::rsHasSbom ? "SBOM outdated"
                                                           : "SBOM missing";
    };
    struct TCase {
        int Columns;
        /// The width of the Library column; the sample's longest name has 30 characters.
        std::size_t LibraryWidth;
        bool NotesShown;
    };
    // Through Status the sample's table is 91 characters wide, with its longest note 174.
    const TCase cases[] = {{200, 30, true}, {120, 30, true}, {96, 30, false}, {91, 30, false}, {80, 19, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Columns);
        const auto table = TableOf(RunTool({"scan", "--root", FRoot}, {true, c.Columns, true}).Out);
        ASSERT_EQ(table.size(), catalog.Count() + 1);
        // Taken from this table's own caption line, because a narrower Library column moves Status
        // to the left: at 80 columns from 76 to 65, where "external vendor" ends exactly at 80.
        const std::size_t status = table[0].find("Status");
        ASSERT_NE(status, std::string::npos) << table[0];
        EXPECT_EQ(table[0].find("Version"), table[0].find("Library") + c.LibraryWidth + 2) << table[0];
        for (std::size_t i = 0; i < catalog.Count(); ++i) {
            const std::string& line = table[i + 1];
            EXPECT_LE(line.size(), static_cast<std::size_t>(c.Columns)) << line;
            EXPECT_EQ(line.substr(status, statusOf(catalog[i]).size()), statusOf(catalog[i])) << line;
            const std::string& name = catalog[i].DisplayName();
            // The dots count towards the width: at 19 a longer name keeps 16 characters.
            const std::string shown = name.size() <= c.LibraryWidth ? name : name.substr(0, c.LibraryWidth - 3) + "...";
            EXPECT_NE(line.find("  " + shown + "  "), std::string::npos) << line;
            if (!catalog[i].Note().empty()) {
                // At 120 a short note may fit whole while a long one ends in dots; either counts
                // as shown.
                const bool noteWhole = line.ends_with(catalog[i].Note());
                EXPECT_EQ(noteWhole || line.ends_with("..."), c.NotesShown) << line;
            }
        }
    }
}

// The terminal has 20 columns, yet the cells must come whole and unpadded: the width does not
// apply to TSV.
TEST_F(CliTerminal, TsvTableJoinsTheCellsByTabs)
{
    const auto table = TableOf(RunTool({"--log-format", "tsv", "scan", "--root", FRoot}, {true, 20, true}).Out);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0], "Folder\tLibrary\tVersion\tPersonality\tStatus\tNote");
    bool xml = false;
    for (const std::string& line : table)
        xml = xml || line == "xml\tXML Data Binding\t2.5\tboth\tSBOM missing\tWARNING: version.txt (2.5) differs from "
                             "BPL version (2.5.0.0) - using version.txt";
    EXPECT_TRUE(xml);
}

// The option beats the surroundings: always colours even a pipe with NO_COLOR set, and never keeps
// a terminal plain. The option goes before scan, among the arguments of the tool itself.
TEST_F(CliTerminal, ColoursOnATerminalUnlessNoColorOrNeverAndOnAPipeOnlyWhenAlways)
{
    struct TCase {
        std::vector<std::string> Options;
        TCliTerminal Terminal;
        bool Colored;
    };
    const std::vector<TCase> cases = {
        {{}, {true, 0, false}, true},
        {{}, {true, 0, true}, false},
        {{}, {false, 0, false}, false},
        {{"--color", "never"}, {true, 0, false}, false},
        {{"--color", "always"}, {false, 0, true}, true},
        {{"--color", "auto"}, {true, 0, false}, true},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args = c.Options;
        args.insert(args.end(), {"scan", "--root", FRoot});
        const auto run = RunTool(args, c.Terminal);
        SCOPED_TRACE(::testing::PrintToString(args) + " terminal " + std::to_string(c.Terminal.IsTerminal) +
                     " NO_COLOR " + std::to_string(c.Terminal.NoColor));
        EXPECT_EQ(run.Code, TExitCode::ecOk);
        EXPECT_EQ(run.Out.find('\x1b') != std::string::npos, c.Colored);
    }
    EXPECT_EQ(RunTool({"--color", "sometimes", "scan", "--root", FRoot}).Code, TExitCode::ecUsage);
}

TEST_F(CliTerminal, LevelsTakeTheWindowsColoursAndBoldLevelText)
{
    const auto lines = SplitLines(RunTool({"--color", "always", "scan", "--root", FRoot}).Out);
    ASSERT_GE(lines.size(), 3u);
    // An info line carries no sequence even under always. The other levels have a bold level text,
    // a reset and then the message in the same colour, with the library's name as a coloured piece
    // of its own.
    EXPECT_EQ(lines[0], "[Info] Catalog: " + Testing::Native(FRoot + "/source/catalog.json"));
    EXPECT_EQ(lines[1],
              "\x1b[1;33m[Warning]\x1b[0m \x1b[33mxml: \x1b[0m\x1b[33mversion.txt (2.5) differs from BPL file "
              "version (2.5.0.0) - using version.txt\x1b[0m");
    EXPECT_EQ(lines[2],
              "\x1b[1;32m[OK]\x1b[0m \x1b[32mScan complete: 8 folders, 1 with SBOM, 1 external vendor.\x1b[0m");

    const auto tsv = SplitLines(RunTool({"--color", "always", "--log-format", "tsv", "scan", "--root", FRoot}).Out);
    ASSERT_GE(tsv.size(), 3u);
    EXPECT_EQ(tsv[2].substr(0, 4), "\x1b[2m") << "a dimmed time";
    // The dimming sequence takes 4 characters and the time 8, so the rest starts at 12 and the
    // time, which differs from run to run, is not compared. The two tabs after OK enclose the
    // empty library field.
    EXPECT_EQ(tsv[2].substr(12), "\x1b[0m\t\x1b[1;32mOK\x1b[0m\t\t\x1b[32mScan complete: 8 folders, 1 with SBOM, 1 "
                                 "external vendor.\x1b[0m");
}

}  // namespace
}  // namespace Ledgerwick
