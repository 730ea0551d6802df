/*
 * Drives the main window with synthetic mouse and key events over a sample installation and checks
 * what its library grid shows and does: ticks, sorting, colours, search, opening folders and the
 * SBOM status. Tests name a library by its folder, and the fixture turns that name into either a
 * catalog index or a row on screen, two numbers that part ways once the view is sorted. Clicks go
 * to the viewport at a cell's centre, and the outcome is read back from the form, its models, the
 * sandbox's list of opened folders or the files on disk. Tests that need a window build their own,
 * so ticks, palettes and written files do not carry over from one to the next. Only the
 * application's appearance is shared, and it is set once before the first test.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/window/Appearance.h"
#include "app/window/CellFontDelegate.h"
#include "app/window/GridSearch.h"
#include "app/window/LibGridModel.h"
#include "app/window/LibGridOrder.h"
#include "app/window/LogModel.h"
#include "app/window/form.Main.h"
#include "tests/app/window/WindowSandbox.h"

using namespace Ledgerwick;
using Testing::TWindowSandbox;

namespace {

// The columns as plain ints, because Qt's model and view calls take int columns and a scoped
// column enum would need a cast at each use.
constexpr int kTick = static_cast<int>(TGridColumn::gcSelected);
constexpr int kFolder = static_cast<int>(TGridColumn::gcFolder);
constexpr int kVersion = static_cast<int>(TGridColumn::gcVersion);
constexpr int kStatus = static_cast<int>(TGridColumn::gcStatus);

/// The window after its start-up scan of a fresh copy of the sample installation.
struct TScannedWindow {
    // Declared before Form, so it is destroyed after it: members go in reverse order, and the
    // window must not outlive its sandbox.
    TWindowSandbox Sandbox;
    std::unique_ptr<TfrmMain> Form;
    // Not owned. The grid belongs to the form's widget tree and is found there by its object name,
    // so the pointer is good only as long as Form lives.
    QTableView* Grid = nullptr;

    TScannedWindow()
    {
        // The root has to be stored before the window is shown, because the start-up scan reads
        // it.
        Sandbox.SetSetting("StudioRoot", Sandbox.SampleRoot());
        Form = Sandbox.ShowWindow();
        Grid = Form->findChild<QTableView*>("grdLibs");
    }

    /// The record (catalog index) of a library folder.
    int Record(const std::string& aFolder) const
    {
        // The index found here does not depend on the sort order. It is also the row in
        // GridModel(), but not the row in the view's own model.
        for (std::size_t i = 0; i < Form->Catalog().Count(); ++i) {
            if (Form->Catalog()[i].Folder() == aFolder)
                return static_cast<int>(i);
        }
        // qFatal ends the program, so a misspelt folder stops the run here and no return value is
        // needed after it.
        qFatal("no library %s", aFolder.c_str());
    }

    /// The row on screen that shows a library folder, in the view's current order.
    int DisplayRow(const std::string& aFolder) const
    {
        // Searches through the view's model, so the answer holds only until the next sort or scan.
        // Tests therefore ask again instead of keeping the number across such a step.
        for (int row = 0; row < Grid->model()->rowCount(); ++row) {
            if (Grid->model()->index(row, kFolder).data().toString().toStdString() == aFolder)
                return row;
        }
        qFatal("library %s is not shown", aFolder.c_str());
    }

    // The point is in viewport coordinates, as visualRect gives them, so events using it must be
    // sent to the grid's viewport and not to the grid itself.
    QPoint CellCentre(int aDisplayRow, int aColumn) const
    {
        return Grid->visualRect(Grid->model()->index(aDisplayRow, aColumn)).center();
    }

    // Three outcomes: true or false for a library that can be ticked, and nullopt for an external
    // one, which has no tick at all. Going by record keeps the answer independent of the sorting.
    std::optional<bool> Tick(const std::string& aFolder) const
    {
        return Form->Tick(static_cast<std::size_t>(Record(aFolder)));
    }

    // Prepares an option much as the view does before painting and lets the delegate fill in font
    // and colours, so tests can check them without reading pixels. The selected flag is set by
    // hand, since initFrom knows only the widget, and it must be there before initStyleOption,
    // where the delegate picks the colours.
    QStyleOptionViewItem Drawn(int aDisplayRow, int aColumn) const
    {
        QStyleOptionViewItem option;
        option.initFrom(Grid->viewport());
        option.widget = Grid;
        option.rect = Grid->visualRect(Grid->model()->index(aDisplayRow, aColumn));
        if (Grid->selectionModel()->isRowSelected(aDisplayRow, {}))
            option.state |= QStyle::State_Selected;
        Form->GridDelegate().initStyleOption(&option, Grid->model()->index(aDisplayRow, aColumn));
        return option;
    }
};

// The contrast ratio of two colours as WCAG defines it, from their relative luminance.
double Contrast(const QColor& aOne, const QColor& aOther)
{
    // The channels are gamma-encoded, so each is made linear before the weighted sum. The weights
    // add up to 1, which puts black at 0 and white at 1.
    const auto luminance = [](const QColor& aColour) {
        const auto linear = [](double aChannel) {
            return aChannel <= 0.04045 ? aChannel / 12.92 : std::pow((aChannel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(aColour.redF()) + 0.7152 * linear(aColour.greenF()) + 0.0722 * linear(aColour.blueF());
    };
    const double one = luminance(aOne);
    const double other = luminance(aOther);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. Black and white give (1 + 0.05) / (0 + 0.05) = 21, the largest value.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

/// Every SBOM file the window's last scan found, by folder, with its bytes.
std::map<std::string, std::string> Sboms(const TfrmMain& aForm)
{
    // A library without an SBOM gets no entry, so the map's size is the number of libraries that
    // have one. The files are read in binary mode, so that a comparison sees line endings as they
    // are on disk.
    std::map<std::string, std::string> sboms;
    for (std::size_t i = 0; i < aForm.Catalog().Count(); ++i) {
        const TRadLib& lib = aForm.Catalog()[i];
        if (lib.SbomFile().empty())
            continue;
        std::ifstream in(lib.SbomFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        sboms[lib.Folder()] = text.str();
    }
    return sboms;
}

// Reads the palette role that matches the state: a selected cell is drawn with HighlightedText,
// any other with Text. A delegate that set the wrong one of the two would go unnoticed on screen
// but not here.
QColor TextColour(const QStyleOptionViewItem& aOption)
{
    const bool selected = aOption.state.testFlag(QStyle::State_Selected);
    return aOption.palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
}

}  // namespace

// QTest runs the private slots as tests, except initTestCase, which runs once before them, and the
// slot ending in _data, which supplies the rows for the test of the same name.
class LibGridViewTest : public QObject {
    Q_OBJECT

private slots:
    // The colour checks expect exact values for the dark palette this sets up, so it has to be
    // applied before a window is created.
    void initTestCase() { ApplyAppearance(*qApp); }

    // Works on GridModel() directly, whose rows are in catalog order. That is why the same number
    // serves as the row and as the catalog index.
    void scanFillsTheGridWithEveryOwnRowTicked()
    {
        TScannedWindow window;
        const TLibGridModel& model = window.Form->GridModel();
        QCOMPARE(model.rowCount(), 8);
        QVERIFY(window.Grid->isColumnHidden(static_cast<int>(TGridColumn::gcTag)));
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Library"));
        QCOMPARE(model.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Note"));
        for (int record = 0; record < model.rowCount(); ++record) {
            const TRadLib& lib = window.Form->Catalog()[static_cast<std::size_t>(record)];
            const QVariant tick = model.index(record, kTick).data(Qt::CheckStateRole);
            QCOMPARE(model.index(record, kFolder).data().toString().toStdString(), lib.Folder());
            // An invalid variant is what makes a view draw no check box. Qt::Unchecked would be a
            // valid value and show an empty box.
            if (lib.IsExternal()) {
                QVERIFY2(!tick.isValid(), "an external row shows no box");
                QCOMPARE(model.index(record, kStatus).data().toString(), QStringLiteral("external vendor"));
            } else {
                QCOMPARE(tick.value<Qt::CheckState>(), Qt::Checked);
            }
        }
        // Opening and scanning must leave the stored root as it was.
        QCOMPARE(window.Sandbox.Setting("StudioRoot"), window.Sandbox.SampleRoot());
    }

    void clicksActOnTheLibraryUnderTheMouseInAnyOrder()
    {
        TScannedWindow window;
        QWidget* viewport = window.Grid->viewport();
        window.Grid->sortByColumn(kFolder, Qt::DescendingOrder);
        // Guards the test itself: if the row on screen equalled the record, a click handler that
        // confused the two would still pass.
        QVERIFY(window.DisplayRow("vcl") != window.Record("vcl"));

        QTest::mouseClick(viewport, Qt::LeftButton, {}, window.CellCentre(window.DisplayRow("vcl"), kTick));
        QCOMPARE(window.Tick("vcl"), std::optional<bool>(false));
        // A second library serves as a witness that the click reached no other row.
        QCOMPARE(window.Tick("rtl"), std::optional<bool>(true));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, window.CellCentre(window.DisplayRow("vcl"), kTick));
        QCOMPARE(window.Tick("vcl"), std::optional<bool>(true));

        // Other buttons, other columns and external rows leave the ticks alone.
        QTest::mouseClick(viewport, Qt::RightButton, {}, window.CellCentre(window.DisplayRow("rtl"), kTick));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, window.CellCentre(window.DisplayRow("rtl"), kFolder));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, window.CellCentre(window.DisplayRow("Indy10"), kTick));
        QCOMPARE(window.Tick("rtl"), std::optional<bool>(true));
        QCOMPARE(window.Tick("Indy10"), std::nullopt);

        // A double click with the left button opens the folder, for an external library too. The
        // right button on rtl must add nothing, so the list holds two paths, in the order of the
        // clicks.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, window.CellCentre(window.DisplayRow("xml"), kStatus));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, window.CellCentre(window.DisplayRow("Indy10"), kFolder));
        QTest::mouseDClick(viewport, Qt::RightButton, {}, window.CellCentre(window.DisplayRow("rtl"), kFolder));
        const std::string source = Testing::Native(window.Sandbox.SampleRoot() + "/source/");
        QCOMPARE(*window.Sandbox.OpenedFolders, (std::vector<std::string>{source + "xml", source + "Indy10"}));
    }

    void generateReadsTheTickOfEachLibraryWhateverTheOrder()
    {
        TScannedWindow window;
        window.Grid->sortByColumn(kFolder, Qt::AscendingOrder);
        // Starting from no ticks at all and setting a single one in the sorted view means that
        // just one library may be written. Reading ticks by row on screen would pick a different
        // one.
        window.Form->findChild<QPushButton*>("btnUncheckAll")->click();
        QTest::mouseClick(window.Grid->viewport(), Qt::LeftButton, {},
                          window.CellCentre(window.DisplayRow("data"), kTick));
        window.Form->findChild<QPushButton*>("btnGenerate")->click();
        const TLogList& log = window.Form->LogModel().Entries();
        QCOMPARE(log[log.Count() - 2].Item, std::string("data"));
        // The summary is the last entry and the library's own entry comes right before it. One
        // created and none skipped shows that unticked libraries are not even counted.
        QCOMPARE(log[log.Count() - 1].Message,
                 std::string("Done: 1 created, 0 skipped, 0 errors, 0 failed validation."));
    }

    void checkAllAndUncheckAllSpareExternalRows()
    {
        TScannedWindow window;
        window.Form->findChild<QPushButton*>("btnUncheckAll")->click();
        for (const char* folder : {"rtl", "vcl", "soap", "Sample Tools"})
            QCOMPARE(window.Tick(folder), std::optional<bool>(false));
        // Still nullopt and not false: a bulk change must not give an external row a tick state.
        QCOMPARE(window.Tick("Indy10"), std::nullopt);
        window.Form->findChild<QPushButton*>("btnCheckAll")->click();
        for (const char* folder : {"rtl", "vcl", "soap", "Sample Tools"})
            QCOMPARE(window.Tick(folder), std::optional<bool>(true));
        QCOMPARE(window.Tick("Indy10"), std::nullopt);
        // Checks the model as well as the form, since the box on screen comes from the model's
        // check state. The record is the right row here because this is the unsorted model.
        QVERIFY(!window.Form->GridModel().index(window.Record("Indy10"), kTick).data(Qt::CheckStateRole).isValid());
    }

    void coloursFollowTheCellBackground()
    {
        TScannedWindow window;
        const int xml = window.DisplayRow("xml");
        const int soap = window.DisplayRow("soap");
        const int indy = window.DisplayRow("Indy10");
        // The dark palette's cells take the light variants.
        QCOMPARE(TextColour(window.Drawn(xml, kVersion)), QColor(255, 125, 115));
        QVERIFY(window.Drawn(xml, kVersion).font.bold());
        // The sample's own SBOM of soap is not what the writer makes: outdated, in the colour of a missing one.
        QCOMPARE(TextColour(window.Drawn(soap, kStatus)), QColor(240, 185, 95));
        QVERIFY(!window.Drawn(soap, kStatus).font.bold());
        // The external row is dimmed: 60 % of the text over the base colour.
        const QColor text = window.Grid->palette().color(QPalette::Text);
        const QColor base = window.Grid->palette().color(QPalette::Base);
        // The expected colour uses the same whole-number arithmetic per channel, because QCOMPARE
        // wants an exact match. With text at 200 and base at 100, a channel becomes (200 * 60 +
        // 100 * 40) / 100 = 160.
        QCOMPARE(TextColour(window.Drawn(indy, kFolder)),
                 QColor((text.red() * 60 + base.red() * 40) / 100, (text.green() * 60 + base.green() * 40) / 100,
                        (text.blue() * 60 + base.blue() * 40) / 100));

        // On a light background the same cells take the dark variants, also when the row is selected.
        QPalette light = window.Grid->palette();
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::Text, Qt::black);
        light.setColor(QPalette::Highlight, QColor(200, 220, 255));
        light.setColor(QPalette::HighlightedText, Qt::black);
        // Drawn takes its palette from the viewport at each call, so the new colours count at
        // once, without a repaint.
        window.Grid->setPalette(light);
        QCOMPARE(TextColour(window.Drawn(xml, kVersion)), QColor(190, 30, 30));
        QCOMPARE(TextColour(window.Drawn(soap, kStatus)), QColor(170, 95, 0));
    }

    void selectedRowsKeepTheHighlightedTextForContrast()
    {
        TScannedWindow window;
        const int xml = window.DisplayRow("xml");
        window.Grid->selectRow(xml);
        const QStyleOptionViewItem version = window.Drawn(xml, kVersion);
        // Holds only because selectRow selects the full row; Drawn asks isRowSelected, which is
        // false for a row with just some cells selected.
        QVERIFY(version.state.testFlag(QStyle::State_Selected));
        QVERIFY(version.font.bold());
        const QColor text = TextColour(version);
        QCOMPARE(text, window.Grid->palette().color(QPalette::Active, QPalette::HighlightedText));
        // The selection stays visible when the window loses focus and then uses the inactive
        // group, so the text must be readable on both backgrounds. 4.5 is the WCAG minimum for
        // text of normal size.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            QVERIFY(Contrast(text, window.Grid->palette().color(group, QPalette::Highlight)) >= 4.5);
        // Rows that are not selected keep their colours.
        QCOMPARE(TextColour(window.Drawn(window.DisplayRow("soap"), kStatus)), QColor(240, 185, 95));
    }

    void spaceTicksTheCurrentRowButNoExternalOne()
    {
        TScannedWindow window;
        window.Grid->setFocus();
        // The current cell is in the folder column, so this also shows that Space acts on the
        // row's tick from another column.
        window.Grid->setCurrentIndex(window.Grid->model()->index(window.DisplayRow("rtl"), kFolder));
        QTest::keyClick(window.Grid, Qt::Key_Space);
        QCOMPARE(window.Tick("rtl"), false);
        QTest::keyClick(window.Grid, Qt::Key_Space);
        QCOMPARE(window.Tick("rtl"), true);
        // Even with the tick column itself current, Space has nothing to toggle in an external
        // row.
        window.Grid->setCurrentIndex(window.Grid->model()->index(window.DisplayRow("Indy10"), kTick));
        QTest::keyClick(window.Grid, Qt::Key_Space);
        QCOMPARE(window.Tick("Indy10"), std::nullopt);
    }

    void typingSearchesFromAnyColumnShowsTheTextAndEscClearsIt()
    {
        TScannedWindow window;
        window.Grid->setFocus();
        // A click on a tick leaves the tick column current.
        QTest::mouseClick(window.Grid->viewport(), Qt::LeftButton, {}, window.CellCentre(0, kTick));
        // Makes sure the search really starts from a column that holds no names to match.
        QCOMPARE(window.Grid->currentIndex().column(), kTick);
        QTest::keyClicks(window.Grid, QStringLiteral("visual"));
        const QModelIndex found = window.Grid->currentIndex();
        // Reads the name from the library column of the found row, whichever column the current
        // cell is in.
        QCOMPARE(found.siblingAtColumn(static_cast<int>(TGridColumn::gcLibrary)).data().toString(),
                 QStringLiteral("Visual Component Library (VCL)"));
        QVERIFY(window.Grid->selectionModel()->isRowSelected(found.row(), {}));
        auto* shown = window.Grid->findChild<QLabel*>("lblGridSearch");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), QStringLiteral("Search: visual"));
        QTest::keyClick(window.Grid, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
        QCOMPARE(window.Form->GridSearch().Text(), QString());
        // Esc has emptied the search text, so these keys start a new one; otherwise the label
        // would read "visualzz". A search without a match leaves the current cell on the previous
        // hit.
        QTest::keyClicks(window.Grid, QStringLiteral("zz"));
        QCOMPARE(shown->text(), QStringLiteral("Search: zz (not found)"));
        QCOMPARE(window.Grid->currentIndex(), found);
    }

    void doubleClickOnATickOnlyToggles()
    {
        TScannedWindow window;
        const QPoint tick = window.CellCentre(window.DisplayRow("rtl"), kTick);
        // A double click as the window system delivers it: a click, then the second press as a double click.
        QTest::mouseClick(window.Grid->viewport(), Qt::LeftButton, {}, tick);
        // The tick may change only once over the whole sequence. It starts as true, the click
        // makes it false, and a second toggle by the double click would bring it back to true.
        QTest::mouseDClick(window.Grid->viewport(), Qt::LeftButton, {}, tick);
        QVERIFY(window.Sandbox.OpenedFolders->empty());
        QCOMPARE(window.Tick("rtl"), false);
        // A double click in another column does open the folder, which shows that the empty list
        // above is due to the tick column and not to events that never arrived.
        QTest::mouseDClick(window.Grid->viewport(), Qt::LeftButton, {}, window.CellCentre(0, kFolder));
        QCOMPARE(window.Sandbox.OpenedFolders->size(), std::size_t{1});
    }

    void aFolderThatCannotBeOpenedIsLogged()
    {
        TWindowSandbox sandbox;
        sandbox.SetSetting("StudioRoot", sandbox.SampleRoot());
        // The replacement must be in place before the window is shown. TScannedWindow shows its
        // window in the constructor, so this test builds the sandbox and the form itself.
        sandbox.Services.OpenFolder = [](const std::string&) { return false; };
        const auto form = sandbox.ShowWindow();
        auto* grid = form->findChild<QTableView*>("grdLibs");
        const QModelIndex cell = grid->model()->index(0, kFolder);
        const std::string folder = cell.data().toString().toStdString();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        const TLogList& log = form->LogModel().Entries();
        const TLogEntry& last = log[log.Count() - 1];
        QCOMPARE(last.Level, TLogLevel::llWarning);
        QCOMPARE(last.Item, folder);
        // rfind with position 0 can match only at the start, so this is a prefix test. The text
        // after the prefix is left unchecked.
        QVERIFY(last.Message.rfind("The folder could not be opened: ", 0) == 0);
    }

    // xdg-open as root would run the desktop's file browser with root's rights; Windows' shell opens folders
    // in the user's own, unelevated file browser.
    void anElevatedWindowOffWindowsOpensNoFolder_data()
    {
        // The column names must match the names in the QFETCH lines of the test, which look them
        // up by name and type.
        QTest::addColumn<bool>("elevated");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<bool>("opened");
        // Opening is refused only when the window is elevated and not on Windows: true and false
        // give no folder, while changing either value gives one.
        QTest::newRow("elevated, off Windows") << true << false << false;
        QTest::newRow("elevated, Windows") << true << true << true;
        QTest::newRow("unelevated, off Windows") << false << false << true;
    }

    void anElevatedWindowOffWindowsOpensNoFolder()
    {
        QFETCH(bool, elevated);
        QFETCH(bool, windows);
        QFETCH(bool, opened);
        TWindowSandbox sandbox;
        sandbox.SetSetting("StudioRoot", sandbox.SampleRoot());
        // The flag is captured by value, so the function stays valid wherever it is kept and
        // answers the same each time.
        sandbox.Services.Core.IsElevated = [elevated] { return elevated; };
        sandbox.Services.WindowsElevation = windows;
        const auto form = sandbox.ShowWindow();
        auto* grid = form->findChild<QTableView*>("grdLibs");
        const QModelIndex cell = grid->model()->index(0, kFolder);
        const std::string folder = cell.data().toString().toStdString();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QCOMPARE(sandbox.OpenedFolders->size(), std::size_t{opened ? 1u : 0u});
        // The warning belongs to the refused case alone, so the rows that open a folder end here.
        if (opened)
            return;
        const TLogList& log = form->LogModel().Entries();
        const TLogEntry& last = log[log.Count() - 1];
        QCOMPARE(last.Level, TLogLevel::llWarning);
        QCOMPARE(last.Item, folder);
        // The entry's Item is the bare folder name, while the message carries the full path in
        // native form, so that the user can open it elsewhere.
        QCOMPARE(last.Message, "The folder cannot be opened from an elevated window: " +
                                   Testing::Native(sandbox.SampleRoot() + "/source/" + folder) +
                                   " (the file browser would run as root; open it from a window without administrator "
                                   "rights)");
    }

    void versionsSortAsVersions()
    {
        // Just wide enough for kVersion to be a valid column, as the order is asked to sort by
        // that column number.
        QStandardItemModel versions(0, kVersion + 1);
        // The input is the exact reverse of the expected result, so leaving the rows alone cannot
        // pass.
        for (const char* version : {"abc", "37.0.57242.3601", "10.6.3.1", "2.5"}) {
            QList<QStandardItem*> row;
            for (int column = 0; column <= kVersion; ++column)
                row.append(new QStandardItem(QString::fromLatin1(version)));
            versions.appendRow(row);
        }
        TLibGridOrder order(&versions, nullptr);
        order.setSortRole(Qt::DisplayRole);
        order.sort(kVersion, Qt::AscendingOrder);
        QStringList sorted;
        for (int row = 0; row < order.rowCount(); ++row)
            sorted << order.index(row, kVersion).data().toString();
        QCOMPARE(sorted, (QStringList{"2.5", "10.6.3.1", "37.0.57242.3601", "abc"}));
    }

    void theFocusedGridFramesItsCurrentCell()
    {
        TScannedWindow window;
        window.Form->activateWindow();
        // A widget has keyboard focus only while its window is active, so grabbing the image
        // earlier could miss the frame.
        QVERIFY(QTest::qWaitForWindowActive(window.Form.get()));
        window.Grid->setFocus();
        const QModelIndex cell = window.Grid->model()->index(1, kFolder);
        window.Grid->setCurrentIndex(cell);
        const QRect rect = window.Grid->visualRect(cell);
        const QImage focused = window.Grid->viewport()->grab().toImage();
        // Samples one pixel inside the top edge and, below, one inside the left edge, at the
        // middle of each side, where the cell's text does not reach the frame.
        QCOMPARE(focused.pixelColor(rect.center().x(), rect.top() + 1), FocusColor());
        QCOMPARE(focused.pixelColor(rect.left() + 1, rect.center().y()), FocusColor());
        // The focus moves to another widget of the same window, so the window stays active and the
        // grid's lost focus is the only difference between the two images.
        window.Form->findChild<QWidget*>("btnScan")->setFocus();
        const QImage unfocused = window.Grid->viewport()->grab().toImage();
        QVERIFY(unfocused.pixelColor(rect.center().x(), rect.top() + 1) != FocusColor());
    }

    void aSelectedCellTakesItsColourFromTheSelection()
    {
        // Light cells with a dark selection: a selected row's cells keep the highlighted text, the other rows take
        // the variants for light backgrounds.
        TScannedWindow window;
        const int xml = window.DisplayRow("xml");
        const int soap = window.DisplayRow("soap");
        QPalette palette = window.Grid->palette();
        palette.setColor(QPalette::Base, Qt::white);
        // Both stripe colours are made white, so the outcome does not depend on which stripe a
        // library's row falls on.
        palette.setColor(QPalette::AlternateBase, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Highlight, QColor(0, 40, 110));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        window.Grid->setPalette(palette);
        window.Grid->selectRow(xml);
        QVERIFY(window.Drawn(xml, kVersion).state.testFlag(QStyle::State_Selected));
        QCOMPARE(TextColour(window.Drawn(xml, kVersion)), QColor(Qt::white));
        QVERIFY(window.Drawn(xml, kVersion).font.bold());
        QCOMPARE(TextColour(window.Drawn(soap, kStatus)), QColor(170, 95, 0));
        // Selecting soap replaces the selection of xml, so both cells must swap their colours: the
        // choice follows the current state of the row and is not remembered.
        window.Grid->selectRow(soap);
        QCOMPARE(TextColour(window.Drawn(soap, kStatus)), QColor(Qt::white));
        QCOMPARE(TextColour(window.Drawn(xml, kVersion)), QColor(190, 30, 30));
    }

    void outdatedSbomsShowTheirReasonAndUpdateRewritesOnlyThem()
    {
        TScannedWindow window;
        // Looks the row up afresh at each call, because a model index kept over a generate or a
        // scan could be stale.
        const auto statusOf = [&window](const char* aFolder) {
            return window.Grid->model()->index(window.DisplayRow(aFolder), kStatus);
        };
        QCOMPARE(statusOf("soap").data().toString(), QStringLiteral("SBOM outdated"));
        // The hint names the field that differs, then the value in the file and the value the
        // writer would put there; "(none)" stands for a field with no value.
        QCOMPARE(
            window.Form->GridDelegate().HintFor(window.Drawn(window.DisplayRow("soap"), kStatus), statusOf("soap")),
            QStringLiteral("description: (none) -> Embarcadero SOAP Run-Time"));
        auto* update = window.Form->findChild<QCheckBox*>("chkUpdate");
        QCOMPARE(update->text(), QStringLiteral("Update outdated SBOMs"));
        QVERIFY(!update->isChecked());

        // Without the option the missing SBOMs are written and the outdated one is kept.
        window.Form->findChild<QPushButton*>("btnGenerate")->click();
        QCOMPARE(statusOf("soap").data().toString(), QStringLiteral("SBOM outdated"));
        QCOMPARE(statusOf("rtl").data().toString(), QStringLiteral("SBOM present"));
        QCOMPARE(TextColour(window.Drawn(window.DisplayRow("rtl"), kStatus)), QColor(120, 205, 120));

        const std::string vcl = window.Form->Catalog()[static_cast<std::size_t>(window.Record("vcl"))].SourcePath();
        // The stream is a temporary, closed at the end of this statement, so the new version is on
        // disk before the scan starts.
        std::ofstream(vcl + "/version.txt") << "9.9\n";
        window.Form->findChild<QPushButton*>("btnScan")->click();
        QCOMPARE(statusOf("vcl").data().toString(), QStringLiteral("SBOM outdated"));
        // Only vcl's file was changed, yet data is outdated as well: a change in one library can
        // make the SBOM of another outdated.
        QCOMPARE(statusOf("data").data().toString(), QStringLiteral("SBOM outdated"));
        // Taken after the scan and before the update, so any difference from the later copy comes
        // from the update alone.
        const std::map<std::string, std::string> before = Sboms(*window.Form);

        update->setChecked(true);
        window.Form->findChild<QPushButton*>("btnGenerate")->click();
        const std::map<std::string, std::string> after = Sboms(*window.Form);
        // Equal sizes show that the update neither adds nor drops an SBOM. The loop below relies
        // on the same folders being present, as at() throws for an unknown one.
        QCOMPARE(after.size(), before.size());
        QStringList rewritten;
        for (const auto& [folder, text] : after)
            if (before.at(folder) != text)
                rewritten << QString::fromStdString(folder);
        rewritten.sort();
        // soap was outdated from the start, data and vcl since the version change. The other files
        // must keep every byte, even though their libraries are ticked too.
        QCOMPARE(rewritten, (QStringList{"data", "soap", "vcl"}));
        for (std::size_t i = 0; i < window.Form->Catalog().Count(); ++i)
            QVERIFY(!SbomCheckOf(window.Form->SbomChecks(), i).Outdated());
    }

    void clippedCellsShowTheirTextAsHint()
    {
        TScannedWindow window;
        const int note = static_cast<int>(TGridColumn::gcNote);
        // The option carries the cell's rectangle, which HintFor needs to tell whether the text
        // fits. A clipped text comes back as the hint; one that fits, such as the folder name
        // below, gives an empty string.
        const QStyleOptionViewItem longNote = window.Drawn(window.DisplayRow("xml"), note);
        QVERIFY(window.Form->GridDelegate()
                    .HintFor(longNote, window.Grid->model()->index(window.DisplayRow("xml"), note))
                    .startsWith(QStringLiteral("WARNING: version.txt")));
        const QStyleOptionViewItem folder = window.Drawn(window.DisplayRow("rtl"), kFolder);
        QCOMPARE(
            window.Form->GridDelegate().HintFor(folder, window.Grid->model()->index(window.DisplayRow("rtl"), kFolder)),
            QString());
    }

    void typingSearchesTheLibraryNames()
    {
        TScannedWindow window;
        window.Grid->setFocus();
        // Calls the view's search entry point directly with the whole word, bypassing the key
        // events. The capital letter finds the same library as the lower-case typing in the
        // earlier test.
        window.Grid->keyboardSearch(QStringLiteral("Visual"));
        QCOMPARE(window.Grid->currentIndex().data().toString(), QStringLiteral("Visual Component Library (VCL)"));
    }
};

// Supplies a main that creates the application object before running the tests, which initTestCase
// relies on through qApp. The moc include below is needed because a Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(LibGridViewTest)
#include "LibGridViewTest.moc"
