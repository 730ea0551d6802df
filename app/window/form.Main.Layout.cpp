/*
 * Creates the controls of the main window, places them and connects their signals. BuildLayout
 * runs the other builders from top to bottom, stacks their panels in one vertical layout with a
 * splitter between grid and log, and sets the tab order once the controls exist. Inside a panel,
 * controls stand at coordinates for the design width, and anchors move or stretch them at other
 * widths. The window installs itself as event filter on the root field, the grid, the grid's
 * viewport and the log, so their events reach eventFilter first.
 */
#include "app/window/form.Main.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LogColoring.h"
#include "app/window/AnchoredPanel.h"
#include "app/window/Appearance.h"
#include "app/window/AutoColumnWidths.h"
#include "app/window/ButtonEdit.h"
#include "app/window/CellFontDelegate.h"
#include "app/window/GridSearch.h"
#include "app/window/LibGridModel.h"
#include "app/window/LibGridOrder.h"
#include "app/window/LogModel.h"
#include "app/window/QtText.h"

namespace Ledgerwick {

namespace {

// The width of the client area at which the window is laid out; wider or narrower, the anchors decide.
constexpr int kDesignWidth = 1080;
// Used only for the first size of the window; the vertical layout and the splitter share out the
// real height.
constexpr int kDesignHeight = 700;

// Returns the control with its own type, so that creating, naming and storing it fit into one
// expression.
template <typename TControl> TControl* Named(TControl* aControl, const char* aName)
{
    aControl->setObjectName(QString::fromLatin1(aName));
    return aControl;
}

// The button is created without a parent; the calling builder hands it to a panel through Place.
QPushButton* Button(const char* aName, const char* aCaption)
{
    return Named(new QPushButton(QString::fromLatin1(aCaption)), aName);
}

QCheckBox* CheckBox(const char* aName, const char* aCaption)
{
    return Named(new QCheckBox(QString::fromLatin1(aCaption)), aName);
}

QLabel* Label(const char* aName, const char* aCaption)
{
    return Named(new QLabel(QString::fromLatin1(aCaption)), aName);
}

// Whole rows selected, nothing edited, Tab leaving the table instead of walking its cells.
void SetUpTable(QTableView* aView)
{
    aView->setSelectionBehavior(QAbstractItemView::SelectRows);
    aView->setSelectionMode(QAbstractItemView::SingleSelection);
    aView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Tab kept by the table, the order made in SetTabOrder would stop at the grid and at the
    // log.
    aView->setTabKeyNavigation(false);
    aView->setWordWrap(false);
    aView->setTextElideMode(Qt::ElideRight);
    aView->verticalHeader()->hide();
    // The hidden vertical header still governs the row heights; fixed sections keep all rows at
    // the default size set next.
    aView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows the font: a font 15 pixels high gives rows of 21. It is measured now,
    // so the view must already have its final font.
    aView->verticalHeader()->setDefaultSectionSize(aView->fontMetrics().height() + 6);
    aView->horizontalHeader()->setHighlightSections(false);
    aView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

// Needs FCommands to exist, because BuildGrid hands its catalog and checks to the grid model.
void TfrmMain::BuildLayout()
{
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Ledgerwick"));
    // Set before the children are built: they inherit this font, and SetUpTable measures it for
    // the row height.
    setFont(BaseFont());
    setMinimumSize(960, 620);
    resize(kDesignWidth, kDesignHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildHeader(this);
    BuildSource(this);
    BuildElevation(this);
    splLog = Named(new QSplitter(Qt::Vertical, this), "splLog");
    splLog->setHandleWidth(6);
    // Neither pane can be dragged shut, so the grid and the log both stay reachable.
    splLog->setChildrenCollapsible(false);
    // A splitter takes in widgets created with it as parent, in that order. Building the grid
    // first makes it pane 0 and the log pane 1, which the stretch factors below rely on.
    BuildGrid(splLog);
    BuildLog(splLog);
    // When the window grows, the extra height goes to the grid and the log keeps its own.
    splLog->setStretchFactor(0, 1);
    splLog->setStretchFactor(1, 0);
    BuildActions(this);
    layout->addWidget(pnlHeader);
    layout->addWidget(pnlSource);
    layout->addWidget(pnlElevation);
    layout->addWidget(splLog, 1);
    layout->addWidget(pnlActions);
    // Comes last because it links controls from all the panels, and they must exist by then.
    SetTabOrder();
}

void TfrmMain::BuildHeader(QWidget* aParent)
{
    pnlHeader = Named(new TAnchoredPanel(kDesignWidth, 44, TPanelBorder::pbBottom, aParent), "pnlHeader");
    lblSubtitle = Label("lblSubtitle", "CycloneDX 1.7 anchor SBOMs for the RAD Studio source libraries");
    lblSubtitle->setFont(BaseFont(13));
    pnlHeader->Place(lblSubtitle, {20, 13, 0, 0});
}

void TfrmMain::BuildSource(QWidget* aParent)
{
    pnlSource = Named(new TAnchoredPanel(kDesignWidth, 52, TPanelBorder::pbBottom, aParent), "pnlSource");
    lblRoot = Label("lblRoot", "RAD Studio root");
    edtStudioRoot = Named(new TButtonEdit, "edtStudioRoot");
    edtStudioRoot->Button()->setObjectName("edtStudioRootButton");
    // Lets F4 and Alt+Down open the folder picker. From here on eventFilter can run while grdLibs
    // is still null, which is why it tests for that.
    edtStudioRoot->installEventFilter(this);
    btnScan = Button("btnScan", "Scan");
    pnlSource->Place(lblRoot, {20, 17, 0, 0});
    // The field spans 140 to 920 and the button 936 to 1060, leaving a gap of 16 and a right
    // margin of 20 at the design width of 1080. The field is anchored on both sides, so it takes
    // up the change in width.
    pnlSource->Place(edtStudioRoot, {140, 13, 780, 0}, TAnchor::akLeft | TAnchor::akRight);
    pnlSource->Place(btnScan, {936, 12, 124, 27}, TAnchor::akRight);
    connect(edtStudioRoot, &TButtonEdit::buttonClicked, this, &TfrmMain::edtStudioRootPropertiesButtonClick);
    connect(btnScan, &QPushButton::clicked, this, &TfrmMain::btnScanClick);
}

void TfrmMain::BuildElevation(QWidget* aParent)
{
    pnlElevation = Named(new TAnchoredPanel(kDesignWidth, 40, TPanelBorder::pbBottom, aParent), "pnlElevation");
    lblElevation = Label("lblElevation", "Elevation state");
    btnElevate = Button("btnElevate", "Restart as administrator");
    chkAlwaysAdmin = CheckBox("chkAlwaysAdmin", "Always start as administrator");
    // Ends before the restart button at any width, so that a wide font cuts the text off instead of the button
    // covering it; the whole text is its hint.
    pnlElevation->Place(lblElevation, {20, 11, 600, 0}, TAnchor::akLeft | TAnchor::akRight);
    // The label ends at 620, 8 before this button; the button ends at 828, 12 before the check
    // box.
    pnlElevation->Place(btnElevate, {628, 7, 200, 26}, TAnchor::akRight);
    pnlElevation->Place(chkAlwaysAdmin, {840, 12, 0, 0}, TAnchor::akRight);
    connect(btnElevate, &QPushButton::clicked, this, &TfrmMain::btnElevateClick);
    connect(chkAlwaysAdmin, &QCheckBox::toggled, this, &TfrmMain::chkAlwaysAdminPropertiesEditValueChanged);
}

void TfrmMain::BuildGrid(QWidget* aParent)
{
    grdLibs = Named(new QTableView(aParent), "grdLibs");
    SetUpTable(grdLibs);
    // The destructor clears this model before the catalog is freed, because the model lives on as
    // a child of the window.
    FGridModel = Named(new TLibGridModel(FCommands->Catalog(), FCommands->SbomChecks(), this), "tvLibs");
    // Stands between the model and the view, so indexes from the view count displayed rows. They
    // must go through mapToSource before they are used on FGridModel.
    FGridOrder = new TLibGridOrder(FGridModel, this);
    grdLibs->setModel(FGridOrder);
    FGridDelegate = new TCellFontDelegate(
        [this](const QModelIndex& aIndex, TRgb aText, TRgb aBackground) {
            // Without this mapping a sorted grid would draw each row with the font of another
            // record.
            const QModelIndex record = FGridOrder->mapToSource(aIndex);
            return FGridModel->CellFont(record.row(), record.column(), aText, aBackground);
        },
        static_cast<int>(TGridColumn::gcSelected), this);
    // A view does not take ownership of its delegate; the window given as parent frees it.
    grdLibs->setItemDelegate(FGridDelegate);
    // No order until the user clicks a header: rows then stand in catalog order.
    grdLibs->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Switching sorting on sorts at once by the header's current indicator, so the indicator has
    // to be taken away before this call.
    grdLibs->setSortingEnabled(true);
    // Dragging a header changes only where a column is shown. Its logical number stays, so the
    // TGridColumn values remain valid as column indexes.
    grdLibs->horizontalHeader()->setSectionsMovable(true);
    grdLibs->setColumnHidden(static_cast<int>(TGridColumn::gcTag), true);
    new TAutoColumnWidths(grdLibs, {{34, 32}, {200}, {140}, {90}, {110}, {120}, {340}, {50}});
    // Mouse events go to the viewport, while key and focus events go to the table itself, so the
    // filter is needed on both.
    grdLibs->viewport()->installEventFilter(this);
    grdLibs->installEventFilter(this);
    FGridSearch = new TGridSearch(grdLibs, static_cast<int>(TGridColumn::gcLibrary));
}

void TfrmMain::BuildLog(QWidget* aParent)
{
    pnlLog = Named(new QWidget(aParent), "pnlLog");
    // FormCreate uses this minimum as the lower bound for the saved log height.
    pnlLog->setMinimumHeight(90);
    auto* head = new TAnchoredPanel(kDesignWidth, 30, TPanelBorder::pbNone, pnlLog);
    lblLog = Label("lblLog", "Log");
    btnCopyLog = Button("btnCopyLog", "Copy");
    btnClearLog = Button("btnClearLog", "Clear");
    head->Place(lblLog, {12, 6, 0, 0});
    // Copy ends at 964 and Clear starts at 970; Clear ends at 1060, in line with the right edge of
    // the buttons in the other panels.
    head->Place(btnCopyLog, {874, 3, 90, 23}, TAnchor::akRight);
    head->Place(btnClearLog, {970, 3, 90, 23}, TAnchor::akRight);
    connect(btnCopyLog, &QPushButton::clicked, this, &TfrmMain::btnCopyLogClick);
    connect(btnClearLog, &QPushButton::clicked, this, &TfrmMain::btnClearLogClick);

    tvLog = Named(new QTableView(pnlLog), "tvLog");
    SetUpTable(tvLog);
    FLogModel = new TLogModel(this);
    tvLog->setModel(FLogModel);
    FLogDelegate = new TCellFontDelegate(
        [this](const QModelIndex& aIndex, TRgb aText, TRgb aBackground) {
            // No ordering model stands between the log and its view, so the index can be used as
            // it comes.
            return FLogModel->CellFont(aIndex.row(), aIndex.column(), aText, aBackground);
        },
        -1, this);
    tvLog->setItemDelegate(FLogDelegate);
    // Brings the log's FocusIn to eventFilter, which then gives the log a current row.
    tvLog->installEventFilter(this);
    tvLog->setColumnHidden(static_cast<int>(TLogColumn::lcLevelValue), true);
    new TAutoColumnWidths(tvLog, {{74, 66}, {76, 60}, {150}, {780}, {50}});

    auto* layout = new QVBoxLayout(pnlLog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(head);
    layout->addWidget(tvLog, 1);
}

void TfrmMain::BuildActions(QWidget* aParent)
{
    pnlActions = Named(new TAnchoredPanel(kDesignWidth, 52, TPanelBorder::pbTop, aParent), "pnlActions");
    btnCheckAll = Button("btnCheckAll", "Check all");
    btnUncheckAll = Button("btnUncheckAll", "Uncheck all");
    chkOverwrite = CheckBox("chkOverwrite", "Overwrite existing SBOMs");
    chkUpdate = CheckBox("chkUpdate", "Update outdated SBOMs");
    btnValidate = Button("btnValidate", "Validate");
    btnGenerate = Button("btnGenerate", "Generate SBOMs");
    // Qt acts on a default button only inside a QDialog. This window is a plain QWidget, so
    // keyPressEvent does the work of Enter itself.
    btnGenerate->setDefault(true);
    pnlActions->Place(btnCheckAll, {20, 12, 104, 27});
    pnlActions->Place(btnUncheckAll, {130, 12, 104, 27});
    pnlActions->Place(chkOverwrite, {248, 17, 0, 0});
    pnlActions->Place(chkUpdate, {448, 17, 0, 0});
    // Validate ends at 892 and Generate starts at 900. Both are anchored right, so they keep this
    // gap at any width.
    pnlActions->Place(btnValidate, {792, 12, 100, 27}, TAnchor::akRight);
    pnlActions->Place(btnGenerate, {900, 12, 160, 27}, TAnchor::akRight);
    connect(btnCheckAll, &QPushButton::clicked, this, &TfrmMain::btnCheckAllClick);
    connect(btnUncheckAll, &QPushButton::clicked, this, &TfrmMain::btnUncheckAllClick);
    // The toggled signal also comes when the program sets the box, so FormCreate raises FUpdating
    // while it does so. chkUpdate needs no handler: UpdateChecked reads its state on demand.
    connect(chkOverwrite, &QCheckBox::toggled, this, &TfrmMain::chkOverwritePropertiesEditValueChanged);
    connect(btnValidate, &QPushButton::clicked, this, &TfrmMain::btnValidateClick);
    connect(btnGenerate, &QPushButton::clicked, this, &TfrmMain::btnGenerateClick);
}

void TfrmMain::SetTabOrder()
{
    // The order follows the window from top to bottom, except that the log's buttons come before
    // the log itself.
    QWidget* const order[] = {edtStudioRoot,  edtStudioRoot->Button(),
                              btnScan,        btnElevate,
                              chkAlwaysAdmin, grdLibs,
                              btnCopyLog,     btnClearLog,
                              tvLog,          btnCheckAll,
                              btnUncheckAll,  chkOverwrite,
                              chkUpdate,      btnValidate,
                              btnGenerate};
    // Links neighbours, so 15 controls make 14 pairs; the test on i + 1 keeps the last step inside
    // the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

}  // namespace Ledgerwick
