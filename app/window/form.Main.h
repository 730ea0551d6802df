#pragma once

#include <QPersistentModelIndex>
#include <QWidget>
#include <memory>

#include "app/Ledgerwick.AppSettings.h"
#include "app/LibGrid.h"
#include "app/LogLevel.h"
#include "app/MainCommands.h"
#include "app/MainView.h"
#include "app/window/WindowServices.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QKeyEvent;
class QSplitter;
class QTableView;

namespace Ledgerwick {

class TAnchoredPanel;
class TButtonEdit;
class TCellFontDelegate;
class TGridSearch;
class TLibGridOrder;
class TLibGridModel;
class TLogModel;

/// The main window: the Studio root with its picker and the Scan button, the elevation panel, the library
/// grid, the log pane and the action bar. It owns the process's one catalog (inside its commands) and is the
/// view the Scan, Generate and Validate commands report to. Controls carry their names as object names.
class TfrmMain : public QWidget, public TMainView {
    Q_OBJECT

public:
    explicit TfrmMain(TWindowServices aServices = TWindowServices::Standard(), QWidget* aParent = nullptr);
    ~TfrmMain() override;

    std::string RootText() const override;
    std::optional<bool> Tick(std::size_t aRow) const override;
    bool OverwriteChecked() const override;
    bool UpdateChecked() const override;
    void LogEntry(const TLogEntry& aEntry) override;
    void RefreshGrid(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks) override;
    void StudioRootScanned(const std::string& aRoot) override;
    void BusyOn() override;
    void BusyOff() override;
    void ShowWarning(const std::string& aText) override;
    bool AskYesNo(const std::string& aQuestion) override;
    void RestartElevated() override;

    void LogItem(TLogLevel aLevel, const std::string& aItem, const std::string& aMessage);
    void Log(TLogLevel aLevel, const std::string& aMessage) { LogItem(aLevel, {}, aMessage); }

    const TRadLibCatalog& Catalog() const { return FCommands->Catalog(); }
    const TSbomChecks& SbomChecks() const { return FCommands->SbomChecks(); }
    const TLibGridModel& GridModel() const { return *FGridModel; }
    const TGridSearch& GridSearch() const { return *FGridSearch; }
    const TLogModel& LogModel() const { return *FLogModel; }
    TCellFontDelegate& GridDelegate() const { return *FGridDelegate; }
    TCellFontDelegate& LogDelegate() const { return *FLogDelegate; }

    void btnScanClick();
    void btnGenerateClick();
    void btnValidateClick();
    void btnCheckAllClick();
    void btnUncheckAllClick();
    void btnCopyLogClick();
    void btnClearLogClick();
    void btnElevateClick();
    void chkAlwaysAdminPropertiesEditValueChanged();
    void chkOverwritePropertiesEditValueChanged();
    void edtStudioRootPropertiesButtonClick();
    /// The grid's click and double click on record aRecord (the catalog index, whatever the display order).
    bool tvLibsCellClick(int aRecord, int aColumn, TMouseButton aButton);
    bool tvLibsCellDblClick(int aRecord, int aColumn, TMouseButton aButton);

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void BuildLayout();
    void BuildHeader(QWidget* aParent);
    void BuildSource(QWidget* aParent);
    void BuildElevation(QWidget* aParent);
    void BuildGrid(QWidget* aParent);
    void BuildLog(QWidget* aParent);
    void BuildActions(QWidget* aParent);
    void SetTabOrder();
    /// F1 opens the About box.
    void BuildHelp();
    void ShowAbout();
    /// The log's focus frame shows as soon as the log has the focus, on the row shown at its top.
    void GiveLogACurrentRow();

    void FormCreate();
    void FormShow();
    void FormClose();
    void WmStartupScan();
    void WmRestoreGeometry();
    void ApplySavedGeometry();
    void SaveWindowState();
    void UpdateElevationPanel();
    /// While the elevated restart waits for the authentication: every control but the window's own frame
    /// disabled, and the elevation panel saying so.
    void ShowRestartWait(bool aWaiting);
    void SetLogHeight(int aHeight);
    int RecordAt(const QPoint& aViewportPos, int* aColumn) const;
    /// Space ticks the current row; typing searches the library names (TGridSearch). True when the key was used.
    bool GridKeyPress(const QKeyEvent& aEvent);
    void WmFitToScreen();

    TWindowServices FServices;
    /// The commands, which own the catalog; freed first when the window goes.
    std::unique_ptr<TMainCommands> FCommands;
    bool FUpdating = false;
    TWindowGeometry FGeometry;
    bool FHasGeometry = false;
    bool FGeometryApplied = false;

    TAnchoredPanel* pnlHeader = nullptr;
    QLabel* lblSubtitle = nullptr;
    TAnchoredPanel* pnlSource = nullptr;
    QLabel* lblRoot = nullptr;
    TButtonEdit* edtStudioRoot = nullptr;
    QPushButton* btnScan = nullptr;
    TAnchoredPanel* pnlElevation = nullptr;
    QLabel* lblElevation = nullptr;
    QPushButton* btnElevate = nullptr;
    QCheckBox* chkAlwaysAdmin = nullptr;
    QSplitter* splLog = nullptr;
    QTableView* grdLibs = nullptr;
    QWidget* pnlLog = nullptr;
    QLabel* lblLog = nullptr;
    QPushButton* btnCopyLog = nullptr;
    QPushButton* btnClearLog = nullptr;
    QTableView* tvLog = nullptr;
    TAnchoredPanel* pnlActions = nullptr;
    QPushButton* btnCheckAll = nullptr;
    QPushButton* btnUncheckAll = nullptr;
    QCheckBox* chkOverwrite = nullptr;
    QCheckBox* chkUpdate = nullptr;
    QPushButton* btnValidate = nullptr;
    QPushButton* btnGenerate = nullptr;

    TLibGridModel* FGridModel = nullptr;
    TLibGridOrder* FGridOrder = nullptr;
    TGridSearch* FGridSearch = nullptr;
    TCellFontDelegate* FGridDelegate = nullptr;
    TLogModel* FLogModel = nullptr;
    TCellFontDelegate* FLogDelegate = nullptr;
    QPersistentModelIndex FPressedIndex;
    Qt::MouseButton FPressedButton = Qt::NoButton;
};

}  // namespace Ledgerwick
