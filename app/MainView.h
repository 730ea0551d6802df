#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/LogEntry.h"
#include "app/SbomChecks.h"

namespace Ledgerwick {

class TRadLibCatalog;

/// What the Scan, Generate and Validate commands need from the face they run in: the window, the command-line
/// tool or a test. Every text a user sees passes through here unchanged.
class TMainView {
public:
    virtual ~TMainView() = default;

    /// The text of the root field as the user left it, not trimmed.
    virtual std::string RootText() const = 0;
    /// The tick of grid row aRow, which shows catalog item aRow; no value for an external library.
    virtual std::optional<bool> Tick(std::size_t aRow) const = 0;
    /// The option "Overwrite existing SBOMs".
    virtual bool OverwriteChecked() const = 0;
    /// The option "Update outdated SBOMs".
    virtual bool UpdateChecked() const = 0;

    /// Receives every log entry, in order.
    virtual void LogEntry(const TLogEntry& aEntry) = 0;
    /// Rebuilds every grid row from the catalog and the checks of its SBOMs, which ticks every non-external row
    /// again.
    virtual void RefreshGrid(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks) = 0;
    /// A scan of this (trimmed) root succeeded; the window keeps it as the setting StudioRoot.
    virtual void StudioRootScanned(const std::string& aRoot) = 0;

    virtual void BusyOn() = 0;
    virtual void BusyOff() = 0;
    /// Shows a warning and returns once the user has acknowledged it.
    virtual void ShowWarning(const std::string& aText) = 0;
    /// Asks a Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& aQuestion) = 0;
    /// Restarts the program elevated as the window's button "Restart as administrator" does.
    virtual void RestartElevated() = 0;
};

}  // namespace Ledgerwick
