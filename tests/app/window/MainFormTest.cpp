/*
 * Checks the main window from outside: its layout at several widths, column widths, tab order,
 * keyboard and mouse handling, saved placement, the elevation strip and when a root is scanned or
 * SBOMs are written. Most tests set up a sandbox with settings and replaced services, show a
 * window from it, act on controls found by object name and compare geometry, log lines, settings
 * or files. What the window reads at start-up must therefore be in place before it is created.
 * Slots ending in _data supply the rows for the test of the same name. Tests that depend on
 * keyboard focus moving wait until the window is active, and changes that arrive through events
 * are polled for.
 */
#include <QCheckBox>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <map>
#include <qpa/qwindowsysteminterface.h>

#include "app/window/Appearance.h"
#include "app/window/ButtonEdit.h"
#include "app/window/LogModel.h"
#include "app/window/form.Main.h"
#include "platform/ProgramVersion.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"
#include "tests/app/window/WindowSandbox.h"
#include "tests/fixtures/SampleInstallation.h"

using namespace Ledgerwick;
using Testing::LogLines;
using Testing::TWindowSandbox;

namespace {

// The lookup needs both the name and the type to match. A miss ends the whole test program with
// the name in the message, so callers use the result without checking it for null.
template <typename TControl = QWidget> TControl* Child(const QWidget& aForm, const char* aName)
{
    auto* control = aForm.findChild<TControl*>(QString::fromLatin1(aName));
    if (control == nullptr)
        qFatal("no control named %s", aName);
    return control;
}

// QAbstractButton covers push buttons, tool buttons and check boxes alike. Any other control gives
// an empty text, which the overlap check below takes as "has no caption".
QString Caption(const QWidget* aControl)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(aControl))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(aControl))
        return label->text();
    return {};
}

QString Caption(const QWidget& aForm, const char* aName)
{
    return Caption(Child(aForm, aName));
}

/// A taskbar on the primary monitor for as long as it lives: the screen keeps its bounds and its work area
/// shrinks to the given one, as the window system reports it.
class TTaskbar {
public:
    // Takes effect at once: when the constructor returns, the screen already has the new work
    // area, so a window created afterwards is placed by it.
    explicit TTaskbar(const QRect& aWorkArea) : FScreen(QGuiApplication::primaryScreen()) { Report(aWorkArea); }
    // Gives the screen its full bounds back as work area, so that later tests are not placed
    // around this taskbar.
    ~TTaskbar() { Report(FScreen->geometry()); }
    // A copy would reset the work area when it is destroyed, while the first object still counts
    // on it.
    TTaskbar(const TTaskbar&) = delete;
    TTaskbar& operator=(const TTaskbar&) = delete;

private:
    void Report(const QRect& aWorkArea) const
    {
        QWindowSystemInterface::handleScreenGeometryChange(FScreen, FScreen->geometry(), aWorkArea);
        // The report may only have been queued. Flushing delivers it now, so that the check below
        // sees the new state.
        QWindowSystemInterface::flushWindowSystemEvents();
        if (FScreen->availableGeometry() != aWorkArea)
            qFatal("the screen did not take the work area");
    }

    // Belongs to the application, not to this object.
    QScreen* FScreen;
};

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyAppearance(*qApp); }

    void layoutFacts()
    {
        TWindowSandbox sandbox;
        // Built directly and not shown yet, so the first checks see the sizes and captions the
        // constructor gives.
        TfrmMain form(sandbox.Services);
        QCOMPARE(form.windowTitle(), QStringLiteral("Ledgerwick"));
        QCOMPARE(form.size(), QSize(1080, 700));
        QCOMPARE(form.minimumSize(), QSize(960, 620));
        QCOMPARE(form.font().families().value(0), QStringLiteral("Segoe UI"));
        QCOMPARE(form.font().pixelSize(), 12);

        const std::pair<const char*, const char*> captions[] = {
            {"lblSubtitle", "CycloneDX 1.7 anchor SBOMs for the RAD Studio source libraries"},
            {"lblRoot", "RAD Studio root"},
            {"btnScan", "Scan"},
            {"btnElevate", "Restart as administrator"},
            {"chkAlwaysAdmin", "Always start as administrator"},
            {"lblLog", "Log"},
            {"btnCopyLog", "Copy"},
            {"btnClearLog", "Clear"},
            {"btnCheckAll", "Check all"},
            {"btnUncheckAll", "Uncheck all"},
            {"chkOverwrite", "Overwrite existing SBOMs"},
            {"btnValidate", "Validate"},
            {"btnGenerate", "Generate SBOMs"},
        };
        for (const auto& [name, caption] : captions)
            QCOMPARE(Caption(form, name), QString::fromLatin1(caption));
        QCOMPARE(Child<QLabel>(form, "lblSubtitle")->font().pixelSize(), 13);
        QVERIFY(Child<QPushButton>(form, "btnGenerate")->isDefault());
        QCOMPARE(Child<QToolButton>(form, "edtStudioRootButton")->focusPolicy(), Qt::TabFocus);

        form.show();
        // Positions are read only after the window is on screen, when the layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The strips stack from the top and the bottom edge at their heights, the grid between them.
        const std::pair<const char*, int> topDown[] = {{"pnlHeader", 44}, {"pnlSource", 52}, {"pnlElevation", 40}};
        // Adds up the heights of the strips above the grid: 44 + 52 + 40 = 136, which is where the
        // splitter must begin.
        int top = 0;
        for (const auto& [name, height] : topDown) {
            QCOMPARE(Child(form, name)->geometry(), QRect(0, top, 1080, height));
            top += height;
        }
        QCOMPARE(Child(form, "pnlActions")->geometry(), QRect(0, 700 - 52, 1080, 52));
        QCOMPARE(Child(form, "splLog")->geometry().top(), top);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. The splitter ends
        // at 700 - 52 = 648, where the actions strip begins, and is thus 512 high.
        QCOMPARE(Child(form, "splLog")->geometry().bottom() + 1, 700 - 52);
        // The log pane's geometry is relative to the splitter, so its end is compared with the
        // splitter's height and not with a place in the window.
        QCOMPARE(Child(form, "pnlLog")->geometry().bottom() + 1, Child(form, "splLog")->height());
        QCOMPARE(Child(form, "pnlLog")->height(), 170);
        QCOMPARE(Child<QSplitter>(form, "splLog")->handleWidth(), 6);

        // The controls at their design places in their strips; a width or height of 0 is the control's own.
        enum TSide { Left, Right, Stretch };
        // Places are relative to the strip that holds the control. The anchor says what a wider
        // window does: Left stays, Right moves along, Stretch keeps its left edge and grows.
        const struct {
            const char* Name;
            QRect Place;
            TSide Anchor;
        } places[] = {
            {"lblSubtitle", {20, 13, 0, 0}, Left},         {"lblRoot", {20, 17, 0, 0}, Left},
            {"edtStudioRoot", {140, 13, 780, 0}, Stretch}, {"btnScan", {936, 12, 124, 27}, Right},
            {"lblElevation", {20, 11, 0, 0}, Left},        {"btnElevate", {628, 7, 200, 26}, Right},
            {"chkAlwaysAdmin", {840, 12, 0, 0}, Right},    {"lblLog", {12, 6, 0, 0}, Left},
            {"btnCopyLog", {874, 3, 90, 23}, Right},       {"btnClearLog", {970, 3, 90, 23}, Right},
            {"btnCheckAll", {20, 12, 104, 27}, Left},      {"btnUncheckAll", {130, 12, 104, 27}, Left},
            {"chkOverwrite", {248, 17, 0, 0}, Left},       {"btnValidate", {792, 12, 100, 27}, Right},
            {"btnGenerate", {900, 12, 160, 27}, Right},
        };
        // Compares the places with a window that is aWider pixels wider than 1080. A failed check
        // leaves only this lambda; the failure is recorded, but the test function goes on after
        // the call.
        const auto checkPlaces = [&](int aWider) {
            for (const auto& [name, place, anchor] : places) {
                const QRect actual = Child(form, name)->geometry();
                const QString what = QStringLiteral("%1 at %2 more").arg(QLatin1String(name)).arg(aWider);
                // Only a control on the right moves, by the full extra width. btnScan ends at 936
                // + 124 = 1060, 20 short of the edge, and keeps that distance.
                QVERIFY2(actual.topLeft() == place.topLeft() + QPoint(anchor == Right ? aWider : 0, 0),
                         qPrintable(what));
                if (place.width() > 0)
                    QVERIFY2(actual.width() == place.width() + (anchor == Stretch ? aWider : 0), qPrintable(what));
                if (place.height() > 0)
                    QVERIFY2(actual.height() == place.height(), qPrintable(what));
            }
        };
        checkPlaces(0);
        CheckCaptionsFitWithoutOverlap(form);

        // Wider, the anchored controls keep their distance to the right edge and the root field stretches.
        form.resize(1280, 700);
        // 200 more is 1280 - 1080. The literal values below spell out the same rule: 936 + 200 =
        // 1136 for btnScan and 780 + 200 = 980 for the root field.
        checkPlaces(200);
        QCOMPARE(Child(form, "btnScan")->geometry().topLeft(), QPoint(1136, 12));
        QCOMPARE(Child(form, "edtStudioRoot")->width(), 980);
        QCOMPARE(Child(form, "btnGenerate")->geometry().topLeft(), QPoint(1100, 12));
        QCOMPARE(Child(form, "btnCheckAll")->geometry().topLeft(), QPoint(20, 12));
        // The width must not affect the height of the log pane.
        QCOMPARE(Child(form, "pnlLog")->height(), 170);
        // At the least width every caption still shows whole, the elevation text cut off before the button.
        form.resize(form.minimumSize());
        CheckCaptionsFitWithoutOverlap(form);
    }

    // One row per column of both tables. A minimum of 0 means that no least width is checked for
    // that column.
    void columns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("visibleTotal");
        const struct {
            const char* Table;
            const char* Caption;
            int Width;
            int Minimum;
            bool Hidden;
        } columns[] = {
            {"grdLibs", " ", 34, 32, false},       {"grdLibs", "Library", 200, 0, false},
            {"grdLibs", "Folder", 140, 0, false},  {"grdLibs", "Personality", 90, 0, false},
            {"grdLibs", "Version", 110, 0, false}, {"grdLibs", "Status", 120, 0, false},
            {"grdLibs", "Note", 340, 0, false},    {"grdLibs", "Tag", 50, 0, true},
            {"tvLog", "Time", 74, 66, false},      {"tvLog", "Level", 76, 60, false},
            {"tvLog", "Item", 150, 0, false},      {"tvLog", "Message", 780, 0, false},
            {"tvLog", "LevelValue", 50, 0, true},
        };
        // The totals need a pass of their own, since every row carries the complete sum of its
        // table. Without the hidden columns, grdLibs comes to 34 + 200 + 140 + 90 + 110 + 120 +
        // 340 = 1034 and tvLog to 1080.
        std::map<std::string, int> visibleTotals;
        for (const auto& c : columns)
            visibleTotals[c.Table] += c.Hidden ? 0 : c.Width;
        int column = 0;
        for (std::size_t i = 0; i < std::size(columns); ++i) {
            const auto& c = columns[i];
            // Numbers the columns within their table: the count starts again at 0 when the table
            // name differs from the row before. The rows of one table must therefore stay together
            // and in column order.
            column = i > 0 && std::strcmp(columns[i - 1].Table, c.Table) == 0 ? column + 1 : 0;
            QTest::addRow("%s %d", c.Table, column)
                << QString::fromLatin1(c.Table) << column << QString::fromLatin1(c.Caption) << c.Width << c.Minimum
                << c.Hidden << visibleTotals[c.Table];
        }
    }

    void columns()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(int, minimum);
        QFETCH(bool, hidden);
        QFETCH(int, visibleTotal);
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        auto* view = Child<QTableView>(*form, qPrintable(table));
        QCOMPARE(view->model()->headerData(column, Qt::Horizontal).toString(), caption);
        QCOMPARE(view->isColumnHidden(column), hidden);
        // A hidden column has no width on screen to compare, so its caption and its hidden state
        // are all that is checked.
        if (hidden)
            return;
        // The columns share the table's width: where the table is exactly as wide as the visible columns'
        // widths together, each column has its own width; twice as wide, twice its width.
        for (const int factor : {1, 2}) {
            // Window and viewport differ by a fixed frame, so the window is changed by what the
            // viewport lacks. For grdLibs the targets are 1034 and 2068, and its Note column must
            // then measure 340 and 680.
            form->resize(form->width() + factor * visibleTotal - view->viewport()->width(), form->height());
            // The new size reaches the table through the layout, so the test waits for it before
            // it reads the column.
            QTRY_COMPARE(view->viewport()->width(), factor * visibleTotal);
            QCOMPARE(view->columnWidth(column), factor * width);
        }
        // Narrower than the window allows, no column shrinks below its least width.
        if (minimum > 0) {
            // The window's own least width of 960 would stop the resize to 300, at which the least
            // column widths come into play.
            form->setMinimumSize(0, 0);
            form->resize(300, form->height());
            QTRY_VERIFY(view->viewport()->width() < 300);
            QCOMPARE(view->columnWidth(column), minimum);
        }
        // The first grid column is the one without a caption text; its header must be centred.
        if (table == QStringLiteral("grdLibs") && column == 0)
            QCOMPARE(view->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::Alignment(Qt::AlignCenter));
    }

    void tabOrder()
    {
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        form->activateWindow();
        // Without an active window there is no focus widget to send the keys to.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Child(*form, "edtStudioRoot")->setFocus();
        // The root field stands at both ends, which proves that Tab wraps round from the last
        // control. Each table appears once, so Tab leaves it instead of moving from cell to cell.
        const char* const order[] = {
            "edtStudioRoot", "edtStudioRootButton", "btnScan",     "btnElevate",   "chkAlwaysAdmin", "grdLibs",
            "btnCopyLog",    "btnClearLog",         "tvLog",       "btnCheckAll",  "btnUncheckAll",  "chkOverwrite",
            "chkUpdate",     "btnValidate",         "btnGenerate", "edtStudioRoot"};
        for (const char* name : order) {
            // The focus is checked before the key is sent, so a wrong step is reported at the
            // control where it happened.
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    // Tabbed into, the log frames a row at once: one that is shown, though it scrolls with its newest entry.
    void tabbingIntoTheLogFramesARowAtOnce()
    {
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        // Forty entries overflow the pane, so the first rows are scrolled out of sight and a frame
        // on row 0 would not be visible.
        for (int i = 0; i < 40; ++i)
            form->Log(TLogLevel::llInfo, "entry " + std::to_string(i));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // btnClearLog comes directly before the log in the tab order, so one Tab reaches it.
        Child(*form, "btnClearLog")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* log = Child<QTableView>(*form, "tvLog");
        QCOMPARE(QApplication::focusWidget(), log);
        QVERIFY(log->currentIndex().isValid());
        const QRect row = log->visualRect(log->currentIndex());
        QVERIFY(log->viewport()->rect().contains(row));
        const QImage shown = log->viewport()->grab().toImage();
        // Reads the pixel in the middle of the row's top edge, where the frame has to run. The
        // current index alone would not prove that anything was painted.
        QCOMPARE(shown.pixelColor(row.center().x(), row.top()), FocusColor());
    }

    void f1ShowsTheAboutBox_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed SBOM") << true;
        QTest::newRow("no SBOM there") << false;
    }

    void f1ShowsTheAboutBox()
    {
        QFETCH(bool, installed);
        TWindowSandbox sandbox;
        // The path is replaced in both cases; only whether the file exists differs between the
        // rows.
        sandbox.Services.OwnSbomFile = sandbox.Dir() / "share/ledgerwick/ledgerwick.cdx.json";
        if (installed)
            sandbox.Dir().Write("share/ledgerwick/ledgerwick.cdx.json", "{}");
        const auto form = sandbox.ShowWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QStringList lines;
        // The box blocks the key click below until it closes. The timer is therefore set first and
        // fires inside the box's own event loop, where it reads the labels and then closes the box
        // with Escape.
        QTimer::singleShot(0, [&lines] {
            QWidget* box = QApplication::activeModalWidget();
            // If another box or none is open, the lines stay empty and the comparison after the
            // key click fails.
            if (box == nullptr || box->objectName() != QStringLiteral("dlgAbout"))
                return;
            for (const char* name :
                 {"lblAboutName", "lblAboutVersion", "lblAboutLicence", "lblAboutSbom", "lblAboutAddress"})
                lines << Caption(*box, name);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // F1 is sent to the grid and not to the window, so the shortcut must work while a child
        // control receives the key.
        QTest::keyClick(Child(*form, "grdLibs"), Qt::Key_F1);
        const QString sbom = QString::fromStdString("This program's own SBOM: " + sandbox.Services.OwnSbomFile);
        // The text must name the path in both cases; without the file a second line says that it
        // is not there.
        QCOMPARE(lines, (QStringList{"Ledgerwick", "Version " + QString::fromStdString(OwnFileVersion()),
                                     "Licence: Apache License 2.0 (Apache-2.0)",
                                     installed ? sbom : sbom + "\n(not there: this copy was not installed with it)",
                                     "Project: " + QString::fromLatin1(MakerUrl)}));
    }

    void firstStartWithoutSettings()
    {
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        QCOMPARE(form->size(), QSize(1080, 700));
        // Centred on the primary monitor of 1920 x 1080: (1920 - 1080) / 2 = 420 and (1080 - 700)
        // / 2 = 190.
        QCOMPARE(form->geometry(), QRect(420, 190, 1080, 700));
        QCOMPARE(Child(*form, "pnlLog")->height(), 170);
        QVERIFY(!Child<QCheckBox>(*form, "chkOverwrite")->isChecked());
        QCOMPARE(Child<TButtonEdit>(*form, "edtStudioRoot")->text(), QString());
        // The whole log is compared, so this warning must also be the only entry.
        QCOMPARE(LogLines(*form), std::vector<std::string>{
                                      "Warning||No RAD Studio installation found - enter the Studio root manually."});
        // Setting up the check box at start-up must not store a value the user has not chosen.
        QCOMPARE(sandbox.Setting("OverwriteSboms"), std::string("<none>"));
    }

    void savedPlacement_data()
    {
        // The virtual screen runs from -1280 to 1920 across and from 0 to 1080 down; the primary work area is
        // the primary monitor, 1920 x 1080 at 0, 0.
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QPoint>("placed");
        // A place that is accepted comes back unchanged. One that is refused becomes the centre
        // for the saved size: (1920 - 1000) / 2 = 460 and (1080 - 650) / 2 = 215.
        QTest::newRow("on screen") << QRect(200, 150, 1000, 650) << QPoint(200, 150);
        QTest::newRow("on the left monitor") << QRect(-1200, 100, 1000, 650) << QPoint(-1200, 100);
        QTest::newRow("beyond the screens") << QRect(4000, 3000, 1000, 650) << QPoint(460, 215);
        // The right edge lies at -2200 + 1000 = -1200, exactly 80 inside the left end at -1280,
        // and that is still too little. The next row has one pixel more and is accepted.
        QTest::newRow("right edge of the window at VL + 80") << QRect(-2200, 100, 1000, 650) << QPoint(460, 215);
        QTest::newRow("right edge one further") << QRect(-2199, 100, 1000, 650) << QPoint(-2199, 100);
        // 1840 is 1920 - 80, so exactly 80 pixels of the window would show, which is refused on
        // this side as well.
        QTest::newRow("left edge at VL + VW - 80") << QRect(1840, 100, 1000, 650) << QPoint(460, 215);
        QTest::newRow("top edge on VT") << QRect(200, 0, 1000, 650) << QPoint(200, 0);
        // A single pixel above the screens is enough to refuse the place, while the row before,
        // exactly on the edge, is kept.
        QTest::newRow("top edge above VT") << QRect(200, -1, 1000, 650) << QPoint(460, 215);
        // 1020 is 1080 - 60: exactly 60 pixels left at the bottom are too few.
        QTest::newRow("top edge at VT + VH - 60") << QRect(200, 1020, 1000, 650) << QPoint(460, 215);
    }

    void savedPlacement()
    {
        QFETCH(QRect, saved);
        QFETCH(QPoint, placed);
        TWindowSandbox sandbox;
        WritePlacement(sandbox, saved, false);
        const auto form = sandbox.ShowWindow();
        // The saved size holds in every row, even where the position is replaced.
        QCOMPARE(form->geometry(), QRect(placed, saved.size()));
        QVERIFY(!form->isMaximized());
    }

    void lostPlacementIsCentredOnTheWorkArea_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QPoint>("placed");
        // The window is centred within the work area, and the work area's own corner is added. At
        // the bottom: (1040 - 650) / 2 = 195. On the left: 62 + (1858 - 1000) / 2 = 491. At the
        // top: 48 + (1032 - 650) / 2 = 239.
        QTest::newRow("taskbar at the bottom") << QRect(0, 0, 1920, 1040) << QPoint(460, 195);
        QTest::newRow("taskbar on the left") << QRect(62, 0, 1858, 1080) << QPoint(491, 215);
        QTest::newRow("taskbar at the top") << QRect(0, 48, 1920, 1032) << QPoint(460, 239);
    }

    void lostPlacementIsCentredOnTheWorkArea()
    {
        QFETCH(QRect, workArea);
        QFETCH(QPoint, placed);
        // Declared first, so it is destroyed last: the work area stays reduced until the window is
        // gone.
        TTaskbar taskbar(workArea);
        TWindowSandbox sandbox;
        // This position lies beyond all screens, so the saved place is refused and the window has
        // to be centred.
        WritePlacement(sandbox, QRect(4000, 3000, 1000, 650), false);
        const auto form = sandbox.ShowWindow();
        QCOMPARE(form->geometry(), QRect(placed, QSize(1000, 650)));
    }

    void placementWithoutSizeIsIgnoredWholly()
    {
        TWindowSandbox sandbox;
        // Only the width is unusable here. Position, height and the maximised mark are valid by
        // themselves but must be dropped with it, leaving the same placement as a first start.
        WritePlacement(sandbox, QRect(200, 150, 0, 650), true);
        const auto form = sandbox.ShowWindow();
        QCOMPARE(form->size(), QSize(1080, 700));
        QCOMPARE(form->geometry(), QRect(420, 190, 1080, 700));
        QVERIFY(!form->isMaximized());
    }

    void closedMaximisedComesBackMaximised()
    {
        TWindowSandbox sandbox;
        WritePlacement(sandbox, QRect(200, 150, 1000, 650), false);
        {
            // The first window lives in a block of its own, so that it is closed and destroyed
            // before its settings are read.
            const auto form = sandbox.ShowWindow();
            form->showMaximized();
            QTRY_VERIFY(form->isMaximized());
            // Waits until the window really has another geometry. Otherwise the stored values
            // below could match just because the size had not changed yet.
            QTRY_VERIFY(form->geometry() != QRect(200, 150, 1000, 650));
            form->close();
        }
        // Closing stores the normal place with the maximised mark, not the size of the maximised
        // window.
        QCOMPARE(sandbox.Setting("WindowLeft"), std::string("200"));
        QCOMPARE(sandbox.Setting("WindowTop"), std::string("150"));
        QCOMPARE(sandbox.Setting("WindowWidth"), std::string("1000"));
        QCOMPARE(sandbox.Setting("WindowHeight"), std::string("650"));
        QCOMPARE(sandbox.Setting("WindowMaximized"), std::string("1"));

        // Built without the sandbox's helper so that the geometry can be read before the window is
        // shown. Until then it has the normal place; it is maximised once it is shown.
        TfrmMain form(sandbox.Services);
        QCOMPARE(form.geometry(), QRect(200, 150, 1000, 650));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.isMaximized());
        // The place to which the user can restore the window must survive the round trip too.
        QCOMPARE(form.normalGeometry(), QRect(200, 150, 1000, 650));
    }

    void logHeight_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("height");
        // Numbers below the least height of 90 are raised to it, negative ones included. Text that
        // is not a number gives the default of 170 instead.
        QTest::newRow("40 is raised to the minimum") << "40" << 90;
        QTest::newRow("minus five") << "-5" << 90;
        QTest::newRow("250") << "250" << 250;
        QTest::newRow("no number") << "tall" << 170;
    }

    void logHeight()
    {
        QFETCH(QString, saved);
        QFETCH(int, height);
        TWindowSandbox sandbox;
        sandbox.SetSetting("LogHeight", saved.toStdString());
        const auto form = sandbox.ShowWindow();
        QCOMPARE(Child(*form, "pnlLog")->height(), height);
        form->close();
        // Closing writes the height in use and not the text that was read: "-5" becomes "90" and
        // "tall" becomes "170".
        QCOMPARE(sandbox.Setting("LogHeight"), std::to_string(height));
    }

    void elevationPanel_data()
    {
        QTest::addColumn<bool>("manifestDemands");
        QTest::addColumn<bool>("elevated");
        // The scope is an int so that it fits a test column; the test casts it to
        // TAlwaysAdminScope. 0 stands for no mark, 1 for the user's and 2 for the machine-wide
        // one.
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("restartShown");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("hint");
        const QString with = "Running with administrator rights - SBOMs can be written into the RAD Studio source "
                             "folders.";
        const QString without = "Running without administrator rights - generating SBOMs below \"Program Files\" "
                                "will fail.";
        const QString machineHint = "Set machine-wide by the installer or a policy - cannot be changed here.";
        // The strip is hidden in this case and the test returns early, so the columns from the
        // label onwards are only placeholders here.
        QTest::newRow("manifest demands rights")
            << true << false << 0 << QString() << false << false << true << QString();
        QTest::newRow("elevated") << false << true << 0 << with << false << false << true << QString();
        QTest::newRow("not elevated, no mark") << false << false << 0 << without << true << false << true << QString();
        QTest::newRow("not elevated, user mark") << false << false << 1 << without << true << true << true << QString();
        // A machine-wide mark ticks the box like the user's own but locks it, and the hint gives
        // the reason.
        QTest::newRow("not elevated, machine mark")
            << false << false << 2 << without << true << true << false << machineHint;
    }

    void elevationPanel()
    {
        QFETCH(bool, manifestDemands);
        QFETCH(bool, elevated);
        QFETCH(int, scope);
        QFETCH(QString, label);
        QFETCH(bool, restartShown);
        QFETCH(bool, ticked);
        QFETCH(bool, enabled);
        QFETCH(QString, hint);
        TWindowSandbox sandbox;
        // These services decide how the strip looks at start-up, so they are replaced before the
        // window is created.
        sandbox.Services.RequiresAdministrator = [manifestDemands] { return manifestDemands; };
        sandbox.Services.Core.IsElevated = [elevated] { return elevated; };
        sandbox.Services.AlwaysRunAsAdminScope = [scope] { return static_cast<TAlwaysAdminScope>(scope); };
        const auto form = sandbox.ShowWindow();
        QCOMPARE(Child(*form, "pnlElevation")->isVisible(), !manifestDemands);
        if (manifestDemands) {
            // The grid gains the panel's 40 pixels.
            QCOMPARE(Child(*form, "splLog")->geometry().top(), 96);
            return;
        }
        QCOMPARE(Child(*form, "splLog")->geometry().top(), 136);
        QCOMPARE(Child<QLabel>(*form, "lblElevation")->text(), label);
        QCOMPARE(Child(*form, "btnElevate")->isVisible(), restartShown);
        auto* always = Child<QCheckBox>(*form, "chkAlwaysAdmin");
        QCOMPARE(always->isChecked(), ticked);
        QCOMPARE(always->isEnabled(), enabled);
        QCOMPARE(always->toolTip(), hint);
        // Ticking the box to show the present state must not count as a click by the user, or
        // start-up would write the mark again.
        QVERIFY(sandbox.Marks->empty());
        QVERIFY(LogLines(*form).size() == 1);
    }

    void alwaysAdminBoxSetsAndRemovesTheUserMark()
    {
        TWindowSandbox sandbox;
        // The box starts ticked because of the user's mark, so the first click removes the mark
        // and the second sets it again.
        sandbox.Services.AlwaysRunAsAdminScope = [] { return TAlwaysAdminScope::aasUser; };
        const auto form = sandbox.ShowWindow();
        auto* always = Child<QCheckBox>(*form, "chkAlwaysAdmin");
        QTest::mouseClick(always, Qt::LeftButton);
        QTest::mouseClick(always, Qt::LeftButton);
        // The sandbox records each requested change in order, false for removing the mark and true
        // for setting it.
        QCOMPARE(*sandbox.Marks, (std::vector<bool>{false, true}));
        const std::vector<std::string> lines = LogLines(*form);
        QCOMPARE(std::vector<std::string>(lines.end() - 2, lines.end()),
                 (std::vector<std::string>{
                     "Info||The \"always start as administrator\" mark has been removed.",
                     "Info||This executable is now marked to always start with administrator rights."}));
    }

    void restartButton()
    {
        TWindowSandbox sandbox;
        // The sandbox's own restart service does not succeed, so this first window has to stay
        // open.
        const auto declined = sandbox.ShowWindow();
        QTest::mouseClick(Child(*declined, "btnElevate"), Qt::LeftButton);
        QCOMPARE(LogLines(*declined).back(),
                 std::string("Warning||Elevated restart was declined or failed - continuing without administrator "
                             "rights."));
        QVERIFY(declined->isVisible());

        // Replaced before the second window is created, this service reports a finished,
        // successful restart.
        sandbox.Services.RestartElevated = [] { return Testing::FinishedRestart({true, {}}); };
        const auto accepted = sandbox.ShowWindow();
        QTest::mouseClick(Child(*accepted, "btnElevate"), Qt::LeftButton);
        // The window must make way for the elevated program. The stored width below shows that it
        // saved its placement on the way out.
        QVERIFY(!accepted->isVisible());
        QCOMPARE(sandbox.Setting("WindowWidth"), std::string("1080"));
    }

    void enterPressesGenerateUnlessTheRootWasChanged()
    {
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        // Nothing scanned yet: Enter in the root field scans, which asks for a root.
        QTest::keyClick(Child(*form, "edtStudioRoot"), Qt::Key_Return);
        QCOMPARE(LogLines(*form).back(), std::string("Warning||Please enter the RAD Studio root directory first."));
        Child(*form, "btnValidate")->setFocus();
        QTest::keyClick(Child(*form, "btnValidate"), Qt::Key_Enter);
        QCOMPARE(LogLines(*form).back(), std::string("Warning||Nothing to validate - run a scan first."));
        Child(*form, "grdLibs")->setFocus();
        QTest::keyClick(Child(*form, "grdLibs"), Qt::Key_Return);
        QCOMPARE(LogLines(*form).back(), std::string("Warning||Nothing to generate - run a scan first."));
    }

    void enterInTheUnchangedRootFieldAfterAScanGenerates()
    {
        TWindowSandbox sandbox;
        const std::string root = sandbox.SampleRoot();
        sandbox.SetSetting("StudioRoot", root);
        const auto form = sandbox.ShowWindow();
        // The start-up scan of the root from the settings, whose last warning is about the sample's folder that its
        // catalog does not list.
        QCOMPARE(LogLines(*form).back().rfind("Warning|Sample Tools|Not in the catalog", 0), std::size_t{0});
        const std::size_t before = SbomsBelow(root).size();
        auto* edit = Child<TButtonEdit>(*form, "edtStudioRoot");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(LogLines(*form).back(), std::string("OK||Done: 6 created, 1 skipped, 0 errors, 0 failed validation."));
        // The 6 created SBOMs are new files. The skipped one was there before and does not raise
        // the count.
        QCOMPARE(SbomsBelow(root).size(), before + 6);
    }

    void enterAfterEditingTheRootScansItAndWritesNothing_data()
    {
        QTest::addColumn<int>("modifiers");
        // Ctrl+Enter must be no way round the rule: with an edited root it scans just like Enter.
        QTest::newRow("Enter") << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Enter") << int(Qt::ControlModifier);
    }

    void enterAfterEditingTheRootScansItAndWritesNothing()
    {
        QFETCH(int, modifiers);
        TWindowSandbox sandbox;
        const std::string first = sandbox.SampleRoot();
        // The second root is a complete installation of its own, so an unwanted generate run would
        // have folders to write SBOMs into.
        const std::string second =
            Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), sandbox.Dir() / "second");
        sandbox.SetSetting("StudioRoot", first);
        // Both lists are taken before the window exists, so they would also show files written by
        // its start-up scan.
        const std::vector<std::string> firstBefore = SbomsBelow(first);
        const std::vector<std::string> secondBefore = SbomsBelow(second);
        const auto form = sandbox.ShowWindow();
        auto* edit = Child<TButtonEdit>(*form, "edtStudioRoot");
        edit->setFocus();
        edit->setText(QString::fromStdString(second));
        QTest::keyClick(edit, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(sandbox.Setting("StudioRoot"), second);
        // The scan's summary, the warning for the sample's own, outdated SBOM, then the one for its folder that the
        // catalog does not list.
        const std::vector<std::string> lines = LogLines(*form);
        // The order of the last three entries is fixed, so they are addressed from the end,
        // whatever the start-up scan logged before.
        QCOMPARE(lines[lines.size() - 3].rfind("OK||Scan complete: ", 0), std::size_t{0});
        QCOMPARE(lines[lines.size() - 2].rfind("Warning|soap|SBOM outdated: ", 0), std::size_t{0});
        QCOMPARE(lines.back().rfind("Warning|Sample Tools|Not in the catalog", 0), std::size_t{0});
        QCOMPARE(SbomsBelow(first), firstBefore);
        QCOMPARE(SbomsBelow(second), secondBefore);
    }

    void generateWithAnEditedUnscannedRootWritesNothing()
    {
        TWindowSandbox sandbox;
        const std::string first = sandbox.SampleRoot();
        sandbox.SetSetting("StudioRoot", first);
        const auto form = sandbox.ShowWindow();
        const std::vector<std::string> before = SbomsBelow(first);
        // The folder need not exist. The text differs from the scanned root, and that alone must
        // stop the generate run.
        Child<TButtonEdit>(*form, "edtStudioRoot")->setText(QString::fromStdString(sandbox.Dir() / "other/23.0"));
        QTest::mouseClick(Child(*form, "btnGenerate"), Qt::LeftButton);
        QCOMPARE(SbomsBelow(first), before);
        QCOMPARE(LogLines(*form).back(),
                 std::string("Warning||The RAD Studio root was changed after the last scan - nothing was generated. "
                             "Scan the new root first (Enter in the root field or \"Scan\")."));
        // Refusing to generate must not store the edited root either.
        QCOMPARE(sandbox.Setting("StudioRoot"), first);
    }

    void thePickerOpensFromTheKeyboard()
    {
        TWindowSandbox sandbox;
        // Shared with the lambda, which is kept in the services, so that the count lives as long
        // as either side needs it.
        auto asked = std::make_shared<int>(0);
        sandbox.Services.PickFolder = [asked](QWidget*, const std::string&, const std::string&) {
            ++*asked;
            // An empty optional stands for a cancelled choice, so the root does not change between
            // the three ways of opening the picker.
            return std::optional<std::string>();
        };
        const auto form = sandbox.ShowWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* edit = Child(*form, "edtStudioRoot");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(edit, Qt::Key_F4);
        // Alt+Down and F4 must each have opened the picker once. The third time comes from Space
        // on the field's button, which Tab reaches next.
        QCOMPARE(*asked, 2);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtStudioRootButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(*asked, 3);
    }

    void elevationPanelWhereNothingReadsTheMark()
    {
        TWindowSandbox sandbox;
        // Without Windows elevation the box for the permanent mark goes away, while the strip and
        // its restart button stay, with texts that mention root.
        sandbox.Services.WindowsElevation = false;
        const auto form = sandbox.ShowWindow();
        QVERIFY(Child(*form, "pnlElevation")->isVisible());
        QVERIFY(!Child(*form, "chkAlwaysAdmin")->isVisible());
        QVERIFY(Child(*form, "btnElevate")->isVisible());
        QCOMPARE(Caption(*form, "btnElevate"), QStringLiteral("Restart as administrator (root)"));
        QCOMPARE(Caption(*form, "lblElevation"),
                 QStringLiteral("Running without administrator (root) rights - generating SBOMs below the "
                                "installation folder will fail."));
    }

    void buttonFocusIsNotTheDefaultsLook()
    {
        TWindowSandbox sandbox;
        const auto form = sandbox.ShowWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* validate = Child<QPushButton>(*form, "btnValidate");
        // Taken before the button gets the focus, as proof that the colour at this point comes
        // from the focus and is not there anyway.
        const QImage plain = validate->grab().toImage();
        validate->setFocus();
        const QImage focused = validate->grab().toImage();
        // The focus frame lies just inside the button's edge, in its own colour.
        const QPoint edge(focused.width() / 2, focused.height() - 3);
        QCOMPARE(focused.pixelColor(edge), FocusColor());
        QVERIFY(plain.pixelColor(edge) != FocusColor());
        const QImage generate = Child<QPushButton>(*form, "btnGenerate")->grab().toImage();
        // The default button does not have the focus now, so its own highlight must not use the
        // focus colour at the same point.
        QVERIFY(generate.pixelColor(generate.width() / 2, generate.height() - 3) != FocusColor());
    }

    void overwriteOptionIsStoredOnEveryChange()
    {
        TWindowSandbox sandbox;
        // Reading accepts "TRUE" as ticked and leaves the stored text as it is. Only a click
        // rewrites it, as "0" or "1".
        sandbox.SetSetting("OverwriteSboms", "TRUE");
        const auto form = sandbox.ShowWindow();
        auto* overwrite = Child<QCheckBox>(*form, "chkOverwrite");
        QVERIFY(overwrite->isChecked());
        QCOMPARE(sandbox.Setting("OverwriteSboms"), std::string("TRUE"));
        QTest::mouseClick(overwrite, Qt::LeftButton);
        QCOMPARE(sandbox.Setting("OverwriteSboms"), std::string("0"));
        QTest::mouseClick(overwrite, Qt::LeftButton);
        QCOMPARE(sandbox.Setting("OverwriteSboms"), std::string("1"));
    }

    void folderPickerReplacesTheRootAndScans()
    {
        TWindowSandbox sandbox;
        const std::string root = sandbox.SampleRoot();
        auto asked = std::make_shared<std::vector<std::string>>();
        std::optional<std::string> answer;
        // The answer is captured by reference, so the test can turn the cancelled choice into a
        // chosen folder later without replacing the service.
        sandbox.Services.PickFolder = [asked, &answer](QWidget* aOwner, const std::string& aTitle,
                                                       const std::string& aStart) {
            asked->push_back(aTitle + "|" + aStart + "|" + (aOwner != nullptr ? "owned" : "free"));
            return answer;
        };
        const auto form = sandbox.ShowWindow();
        auto* edit = Child<TButtonEdit>(*form, "edtStudioRoot");
        edit->setText("  /nowhere  ");
        QTest::mouseClick(Child(*form, "edtStudioRootButton"), Qt::LeftButton);
        // A cancelled choice leaves the field untouched, surrounding blanks included, and starts
        // no scan, so the catalog stays empty.
        QCOMPARE(edit->text(), QStringLiteral("  /nowhere  "));
        QCOMPARE(form->Catalog().Count(), std::size_t{0});

        answer = root;
        QTest::mouseClick(Child(*form, "edtStudioRootButton"), Qt::LeftButton);
        QCOMPARE(edit->text(), QString::fromStdString(root));
        QCOMPARE(form->Catalog().Count(), std::size_t{8});
        QCOMPARE(sandbox.Setting("StudioRoot"), root);
        // The picker starts at the field's text without its blanks. Both calls get the same start
        // folder, because the first one changed nothing.
        QCOMPARE(*asked, (std::vector<std::string>{"Select the RAD Studio root directory|/nowhere|owned",
                                                   "Select the RAD Studio root directory|/nowhere|owned"}));
    }

private:
    // The SBOM files in the library folders of an installation, sorted.
    static std::vector<std::string> SbomsBelow(const std::string& aRoot)
    {
        // The iterator promises no order, so the paths are sorted. Two lists of the same folder
        // can then be compared directly.
        std::vector<std::string> files;
        QDirIterator found(QString::fromStdString(aRoot + "/source"), {QStringLiteral("*.CDX.json")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (found.hasNext())
            files.push_back(found.next().toStdString());
        std::sort(files.begin(), files.end());
        return files;
    }

    // What the user sees of the controls in the strips: every caption whole, and no control over another.
    static void CheckCaptionsFitWithoutOverlap(const QWidget& aForm)
    {
        // The strip with the log's title has no name used here, so it is reached as the parent of
        // lblLog.
        const QWidget* const strips[] = {Child(aForm, "pnlHeader"), Child(aForm, "pnlSource"),
                                         Child(aForm, "pnlElevation"), Child(aForm, "lblLog")->parentWidget(),
                                         Child(aForm, "pnlActions")};
        for (const QWidget* strip : strips) {
            // Only direct children are compared with one another. A nested control lies within its
            // parent and would count as an overlap.
            const QList<QWidget*> controls = strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* control : controls) {
                if (!control->isVisible())
                    continue;
                const QString name = control->objectName();
                // A failed check returns from this helper only. The failure is recorded, but the
                // calling test goes on.
                QVERIFY2(strip->rect().contains(control->geometry()), qPrintable(name));
                // The elevation text may be cut off: it carries itself as hint.
                if (name != QStringLiteral("lblElevation") && !Caption(control).isEmpty())
                    QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name + " cuts its caption"));
                for (QWidget* other : controls) {
                    if (other != control && other->isVisible())
                        QVERIFY2(!control->geometry().intersects(other->geometry()),
                                 qPrintable(name + " covers " + other->objectName()));
                }
            }
        }
    }

    // Writes all five settings of the placement as text, negative positions included. It must run
    // before the window is created, since that is when they are read.
    static void WritePlacement(const TWindowSandbox& aSandbox, const QRect& aRect, bool aMaximized)
    {
        aSandbox.SetSetting("WindowLeft", std::to_string(aRect.x()));
        aSandbox.SetSetting("WindowTop", std::to_string(aRect.y()));
        aSandbox.SetSetting("WindowWidth", std::to_string(aRect.width()));
        aSandbox.SetSetting("WindowHeight", std::to_string(aRect.height()));
        aSandbox.SetSetting("WindowMaximized", aMaximized ? "1" : "0");
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
