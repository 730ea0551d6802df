#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/window/WindowServices.h"
#include "app/window/form.Main.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"

namespace Ledgerwick::Testing {

/// One GUI test's world: a scratch folder, a registry of its own (so that the window's settings start empty and
/// are seen by the test) and services that never touch this machine's elevation state.
class TWindowSandbox {
public:
    TWindowSandbox();

    const TTempDir& Dir() const { return FDir; }
    /// Writes one setting of the program as a string value.
    void SetSetting(const std::string& aName, const std::string& aValue) const;
    /// The stored text of a setting, or "<none>" when it is missing.
    std::string Setting(const std::string& aName) const;
    /// A fresh copy of the sample installation in the scratch folder; its Studio root.
    std::string SampleRoot();
    /// The window over these services as the program shows it, once its posted calls have run.
    std::unique_ptr<TfrmMain> ShowWindow() const;

    /// Not elevated, no manifest demand, no mark, the elevation panel of Windows; restarts fail, the folder
    /// browser is cancelled, opened folders are recorded in OpenedFolders and marks in Marks.
    TWindowServices Services;
    std::shared_ptr<std::vector<std::string>> OpenedFolders = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<bool>> Marks = std::make_shared<std::vector<bool>>();

private:
    TTempDir FDir;
    TTestRegistry FRegistry;
    std::string FSampleRoot;
};

/// A restart whose outcome is known at once.
TRestartPoll FinishedRestart(TRestartOutcome aOutcome);

/// The window's log as "Level|item|message" lines, in order.
std::vector<std::string> LogLines(const TfrmMain& aForm);

}  // namespace Ledgerwick::Testing
