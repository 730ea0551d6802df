/*
 * Gives each GUI test a main window over replaced services and lets the test read afterwards what
 * the window asked for. The constructor starts from the standard services and overrides those that
 * ask about or change elevation, pick a folder or open one. A test adjusts Services before it
 * calls ShowWindow, which builds the window from them. LogLines turns the window's log into text
 * that can be compared.
 */
#include "tests/app/window/WindowSandbox.h"

#include <QCoreApplication>
#include <QTest>

#include "app/LogLevel.h"
#include "app/window/LogModel.h"
#include "platform/Registry.h"
#include "tests/fixtures/SampleInstallation.h"

namespace Ledgerwick::Testing {

namespace {

const char* const kSettingsKey = "\\Software\\Corvanel\\Ledgerwick";

}  // namespace

TWindowSandbox::TWindowSandbox()
{
    Services = TWindowServices::Standard();
    Services.Core.IsElevated = [] { return false; };
    Services.RequiresAdministrator = [] { return false; };
    // The elevation panel as Windows shows it; the tests of the other form switch it off.
    Services.WindowsElevation = true;
    Services.AlwaysRunAsAdminScope = [] { return TAlwaysAdminScope::aasNone; };
    // Captures a copy of the shared pointer instead of this, so a copied Services still writes to
    // the list the test reads.
    Services.SetAlwaysRunAsAdmin = [marks = Marks](bool aValue) { marks->push_back(aValue); };
    Services.RestartElevated = [] { return FinishedRestart({}); };
    Services.PickFolder = [](QWidget*, const std::string&, const std::string&) -> std::optional<std::string> {
        return std::nullopt;
    };
    Services.OpenFolder = [opened = OpenedFolders](const std::string& aFolder) {
        opened->push_back(aFolder);
        return true;
    };
}

void TWindowSandbox::SetSetting(const std::string& aName, const std::string& aValue) const
{
    OpenRegistryKey(TRegHive::rhCurrentUser, kSettingsKey, TRegAccess::raReadWriteCreate)->WriteString(aName, aValue);
}

std::string TWindowSandbox::Setting(const std::string& aName) const
{
    // The key may not exist before the first setting is written, so a null key counts as a missing
    // setting.
    const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, kSettingsKey, TRegAccess::raRead);
    const auto value = key ? key->ReadValue(aName) : std::nullopt;
    return value ? value->Text : "<none>";
}

std::string TWindowSandbox::SampleRoot()
{
    // Built on the first call only; later calls return the same root with whatever the test has
    // changed in it.
    if (FSampleRoot.empty())
        FSampleRoot = BuildSampleInstallation(SampleDescriptionPath(), FDir / "sample");
    return FSampleRoot;
}

std::unique_ptr<TfrmMain> TWindowSandbox::ShowWindow() const
{
    auto form = std::make_unique<TfrmMain>(Services);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the window was not shown");
    QCoreApplication::processEvents();
    return form;
}

TRestartPoll FinishedRestart(TRestartOutcome aOutcome)
{
    // Holds the outcome by value, so polling again gives the same answer.
    return [aOutcome] { return std::optional<TRestartOutcome>(aOutcome); };
}

std::vector<std::string> LogLines(const TfrmMain& aForm)
{
    std::vector<std::string> lines;
    const TLogList& entries = aForm.LogModel().Entries();
    for (std::size_t i = 0; i < entries.Count(); ++i)
        lines.push_back(LevelText(entries[i].Level) + "|" + entries[i].Item + "|" + entries[i].Message);
    return lines;
}

}  // namespace Ledgerwick::Testing
