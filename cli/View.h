#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "app/LibGrid.h"
#include "app/MainView.h"

namespace Ledgerwick {

enum class TLogFormat {
    lfText,  ///< "[<level>] <message>", or "[<level>] <item>: <message>" for an entry with an item
    lfTsv    ///< the copy line of the log pane: time, level, item and message, tab-separated
};

/// The face of the commands in a terminal or on a build server: every log entry is one line on the output, or
/// is kept for a JSON report instead. The text of a message box goes to the error stream as it stands; the
/// question about an elevated restart becomes a warning, answered No. Settings are never written.
class TCliView : public TMainView {
public:
    TCliView(std::ostream& aOut, std::ostream& aErr, TLogFormat aFormat, bool aColored, bool aKeepEntries,
             std::string aRoot, bool aOverwrite, bool aUpdate = false);

    std::string RootText() const override { return FRoot; }
    std::optional<bool> Tick(std::size_t aRow) const override;
    bool OverwriteChecked() const override { return FOverwrite; }
    bool UpdateChecked() const override { return FUpdate; }
    void LogEntry(const TLogEntry& aEntry) override;
    void RefreshGrid(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks) override;
    void StudioRootScanned(const std::string& aRoot) override;
    void BusyOn() override {}
    void BusyOff() override {}
    void ShowWarning(const std::string& aText) override;
    bool AskYesNo(const std::string& aQuestion) override;
    void RestartElevated() override {}

    /// The grid of the last scan; nullptr before the first.
    TLibGrid* Grid() { return FGrid.get(); }
    /// The entries kept for a JSON report.
    const std::vector<TLogEntry>& Entries() const { return FEntries; }
    /// Keeps only the entries about no one item (a report that tells only those keeps no finding lines).
    void KeepOnlyEntriesWithoutItem() { FKeepItemEntries = false; }
    /// Hands the entries that would be kept to aSink instead, for a report that keeps them its own way.
    void SetEntrySink(std::function<void(const TLogEntry&)> aSink) { FEntrySink = std::move(aSink); }

private:
    std::ostream& FOut;
    std::ostream& FErr;
    TLogFormat FFormat;
    bool FColored;
    bool FKeepEntries;
    bool FKeepItemEntries = true;
    std::function<void(const TLogEntry&)> FEntrySink;
    std::string FRoot;
    bool FOverwrite;
    bool FUpdate;
    std::unique_ptr<TLibGrid> FGrid;
    std::vector<TLogEntry> FEntries;
};

/// One entry in the text or tab-separated form, without line break; item and message are escaped by
/// EscapeLogText, so the line holds no line break or tab of its own. When aColored is set, in the colours the
/// window's log gives its cells.
std::string FormatLogLine(const TLogEntry& aEntry, TLogFormat aFormat, bool aColored = false);

}  // namespace Ledgerwick
