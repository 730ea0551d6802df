/*
 * Checks the colour rules of the log and the library grid: which background counts as dark, how
 * two colours are mixed, and which font change a cell gets from its content. The cell rules build
 * on the colour functions: the background picks the light or dark variant of green, amber and red,
 * and dimmed text is a blend of text and background. The cell tests are tables of inputs with the
 * expected TFontChange, where an empty one means that the cell keeps its font. The two printing
 * functions only make failure messages readable.
 */
#include <gtest/gtest.h>

#include "app/Colors.h"
#include "app/GridColoring.h"
#include "app/LogColoring.h"
#include "catalog/Ledgerwick.Catalog.h"

namespace Ledgerwick {

// Stands outside the unnamed namespace, because GoogleTest finds it by argument-dependent lookup
// in the namespace of TRgb. The casts print the channels as numbers even if their type is a
// character type.
std::ostream& operator<<(std::ostream& aOut, const TRgb& aColor)
{
    return aOut << "RGB(" << int(aColor.R) << "," << int(aColor.G) << "," << int(aColor.B) << ")";
}

// GoogleTest calls this when a comparison fails. A change without a colour gets its own words, so
// that it cannot be taken for black.
void PrintTo(const TFontChange& aChange, std::ostream* aOut)
{
    if (aChange.Color)
        *aOut << *aChange.Color;
    else
        *aOut << "unchanged colour";
    *aOut << (aChange.AddBold ? " bold" : "");
}

namespace {

constexpr TRgb Black{0, 0, 0};
constexpr TRgb White{255, 255, 255};
// Luminance 128 is the first that counts as light; 127 in every channel is still dark.
constexpr TRgb Grey{128, 128, 128};
// The text colours as the user sees them: a light variant on dark cells, a dark one on light cells.
constexpr TRgb GreenOnDark{120, 205, 120};
constexpr TRgb GreenOnLight{20, 110, 30};
constexpr TRgb AmberOnDark{240, 185, 95};
constexpr TRgb AmberOnLight{170, 95, 0};
constexpr TRgb RedOnDark{255, 125, 115};
constexpr TRgb RedOnLight{190, 30, 30};

TEST(Colors, DarknessFollowsIntegerLuminance)
{
    struct Case {
        TRgb Color;
        bool Dark;
    };
    // Full green is light while full red and full blue are dark, so the channels carry different
    // weights; a plain average would be 85 for all three. {129, 128, 126} averages about 127.7 and
    // still counts as light.
    const Case cases[] = {{Black, true},       {White, false},       {Grey, false},       {{127, 127, 127}, true},
                          {{0, 0, 255}, true}, {{0, 255, 0}, false}, {{255, 0, 0}, true}, {{129, 128, 126}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsDarkColor(c.Color), c.Dark) << c.Color;
}

TEST(Colors, BlendDropsTheRemainderPerChannel)
{
    // The number is the percentage of the first colour: 65 % of 255 is 165.75, which becomes 165.
    // At 0 the result is the second colour, at 100 the first.
    EXPECT_EQ(BlendColor(White, Black, 65), (TRgb{165, 165, 165}));
    EXPECT_EQ(BlendColor(White, Black, 60), (TRgb{153, 153, 153}));
    // The halves are 0.5, 1.5 and 99.5; rounding would give 1, 2 and 100.
    EXPECT_EQ(BlendColor({1, 3, 199}, Black, 50), (TRgb{0, 1, 99}));
    EXPECT_EQ(BlendColor({10, 20, 30}, {40, 50, 60}, 0), (TRgb{40, 50, 60}));
    EXPECT_EQ(BlendColor({10, 20, 30}, {40, 50, 60}, 100), (TRgb{10, 20, 30}));
}

TEST(Colors, TextColoursPickTheVariantForTheBackground)
{
    EXPECT_EQ(OkTextColor(Black), GreenOnDark);
    EXPECT_EQ(OkTextColor(White), GreenOnLight);
    EXPECT_EQ(WarningTextColor(Black), AmberOnDark);
    EXPECT_EQ(WarningTextColor(White), AmberOnLight);
    EXPECT_EQ(ErrorTextColor(Black), RedOnDark);
    EXPECT_EQ(ErrorTextColor(White), RedOnLight);
    // The variant for light cells already at luminance 128, the one for dark cells just below it.
    EXPECT_EQ(ErrorTextColor(Grey), RedOnLight);
    EXPECT_EQ(OkTextColor({127, 127, 127}), GreenOnDark);
}

TEST(LogColoring, TimeIsDimmedAndLevelsColourTheirRow)
{
    const TRgb text = White;
    const TRgb back = Black;
    // 65 % of the white text over the black background.
    const TFontChange dimmed{TRgb{165, 165, 165}, false};
    struct Case {
        std::optional<int> Level;
        TLogColumn Column;
        TFontChange Expected;
    };
    // Without a level nothing changes, not even the time. With one, the time is dimmed and stays
    // so on an error row instead of turning red. Levels 1 to 3 colour the other cells and add bold
    // in the level column only; the levels 0, 7 and -1 give no colour.
    const Case cases[] = {
        {std::nullopt, TLogColumn::lcTime, {}},
        {std::nullopt, TLogColumn::lcLevel, {}},
        {0, TLogColumn::lcTime, dimmed},
        {7, TLogColumn::lcTime, dimmed},
        {3, TLogColumn::lcTime, dimmed},
        {0, TLogColumn::lcLevel, {}},
        {0, TLogColumn::lcMessage, {}},
        {7, TLogColumn::lcLevel, {}},
        {-1, TLogColumn::lcMessage, {}},
        {1, TLogColumn::lcMessage, {GreenOnDark, false}},
        {1, TLogColumn::lcLevel, {GreenOnDark, true}},
        {2, TLogColumn::lcItem, {AmberOnDark, false}},
        {2, TLogColumn::lcLevel, {AmberOnDark, true}},
        {3, TLogColumn::lcMessage, {RedOnDark, false}},
        {3, TLogColumn::lcLevel, {RedOnDark, true}},
    };
    for (const Case& c : cases) {
        // -99 stands for a missing level in the message, since -1 is itself a case.
        EXPECT_EQ(LogCellFont(c.Level, c.Column, text, back), c.Expected)
            << "level " << c.Level.value_or(-99) << " column " << int(c.Column);
    }
}

class GridColoring : public ::testing::Test {
protected:
    // Tests hold on to earlier references while they add more libraries, so the catalog must keep
    // its items in place as it grows.
    TRadLib& Lib(TRadPersonality aPersonality, TRadLibStatus aStatus, std::string aTxt, std::string aBpl,
                 bool aExternal = false)
    {
        TRadLibRecord record;
        record.Personality = aPersonality;
        record.Status = aStatus;
        record.TxtVersion = std::move(aTxt);
        record.BplVersion = std::move(aBpl);
        record.IsExternal = aExternal;
        return FCatalog.Add(std::move(record));
    }

    TRadLibCatalog FCatalog;
};

TEST_F(GridColoring, CellsShowWhatNeedsAttention)
{
    const TRgb text = Black;
    const TRgb back = White;
    // The four differ in the two versions: only the BPL one, both equal, both in conflict, only
    // the TXT one.
    const TRadLib& plain = Lib(TRadPersonality::rpDelphi, TRadLibStatus::rsNoSbom, "", "29.0");
    const TRadLib& cpp = Lib(TRadPersonality::rpCppBuilder, TRadLibStatus::rsHasSbom, "1.2", "1.2");
    const TRadLib& both = Lib(TRadPersonality::rpBoth, TRadLibStatus::rsHasSbom, "1.2", "1.3");
    const TRadLib& txtOnly = Lib(TRadPersonality::rpDelphi, TRadLibStatus::rsNoSbom, "4.0", "");
    struct Case {
        const TRadLib* Lib;
        TGridColumn Column;
        TFontChange Expected;
    };
    // A version is green when the TXT version stands alone or equals the BPL one, red when they
    // differ (1.2 against 1.3), and unmarked when only the BPL version is known. The personality
    // is marked as soon as C++Builder is part of it. A row without a library changes nothing.
    const Case cases[] = {
        {nullptr, TGridColumn::gcStatus, {}},
        {&plain, TGridColumn::gcPersonality, {}},
        {&cpp, TGridColumn::gcPersonality, {AmberOnLight, true}},
        {&both, TGridColumn::gcPersonality, {AmberOnLight, true}},
        {&plain, TGridColumn::gcVersion, {}},
        {&cpp, TGridColumn::gcVersion, {GreenOnLight, true}},
        {&both, TGridColumn::gcVersion, {RedOnLight, true}},
        {&txtOnly, TGridColumn::gcVersion, {GreenOnLight, true}},
        {&plain, TGridColumn::gcStatus, {AmberOnLight, false}},
        {&cpp, TGridColumn::gcStatus, {GreenOnLight, false}},
        {&both, TGridColumn::gcLibrary, {}},
        {&both, TGridColumn::gcFolder, {}},
        {&both, TGridColumn::gcNote, {}},
        {&both, TGridColumn::gcSelected, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridCellFont(c.Lib, c.Column, text, back), c.Expected)
            << "case " << (&c - cases) << " column " << int(c.Column);
}

TEST_F(GridColoring, ExternalRowsAreDimmedAndNothingElse)
{
    // Both rows carry what would colour an own library: a C++ personality and the conflict of 1.0
    // with 2.0 here, an existing SBOM in the next. The external flag has to win over each.
    const TRadLib& external = Lib(TRadPersonality::rpBoth, TRadLibStatus::rsExternal, "1.0", "2.0", true);
    const TRadLib& externalWithSbom = Lib(TRadPersonality::rpDelphi, TRadLibStatus::rsHasSbom, "", "", true);
    // 60 % of white text over black.
    const TFontChange dimmed{TRgb{153, 153, 153}, false};
    for (const TRadLib* lib : {&external, &externalWithSbom}) {
        for (TGridColumn column : {TGridColumn::gcSelected, TGridColumn::gcLibrary, TGridColumn::gcPersonality,
                                   TGridColumn::gcVersion, TGridColumn::gcStatus, TGridColumn::gcNote})
            EXPECT_EQ(GridCellFont(lib, column, White, Black), dimmed) << int(column);
    }
}

TEST_F(GridColoring, UnknownStatusIsNotColoured)
{
    // The status says external but the flag is not set, so the row is not dimmed and its status
    // has no colour of its own.
    const TRadLib& odd = Lib(TRadPersonality::rpDelphi, TRadLibStatus::rsExternal, "", "");
    EXPECT_EQ(GridCellFont(&odd, TGridColumn::gcStatus, Black, White), TFontChange{});
}

}  // namespace
}  // namespace Ledgerwick
