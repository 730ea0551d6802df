#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/LibGrid.h"
#include "app/MainView.h"

namespace Ledgerwick::Testing {

/// A view that keeps what the commands did to it. Events holds every call in order as short texts
/// ("busy on", "refresh 3", "log Error|item|message", "warning ...", "ask ...", "restart", "root ..."), so that
/// tests can check both the lines and where the busy indicator, boxes and grid refills fall between them.
class TRecordingView : public TMainView {
public:
    std::string Root;
    bool Overwrite = false;
    bool Update = false;
    bool AnswerYes = false;
    /// Answers true for every row, external ones included, as a view that does not keep the grid's rules would.
    bool TickEverything = false;

    std::vector<TLogEntry> Entries;
    std::vector<std::string> Events;
    std::vector<std::string> StoredRoots;
    /// The grid the window would show; created at the first refill.
    std::unique_ptr<TLibGrid> Grid;

    std::string RootText() const override { return Root; }
    std::optional<bool> Tick(std::size_t aRow) const override;
    bool OverwriteChecked() const override { return Overwrite; }
    bool UpdateChecked() const override { return Update; }
    void LogEntry(const TLogEntry& aEntry) override;
    void RefreshGrid(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks) override;
    void StudioRootScanned(const std::string& aRoot) override;
    void BusyOn() override;
    void BusyOff() override;
    void ShowWarning(const std::string& aText) override;
    bool AskYesNo(const std::string& aQuestion) override;
    void RestartElevated() override;

    /// The entries as "Level|item|message" lines.
    std::vector<std::string> Lines() const;
    void Forget();
};

}  // namespace Ledgerwick::Testing
