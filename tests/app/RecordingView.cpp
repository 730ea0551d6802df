/*
 * Turns each action of the commands into a short text in Events, and also keeps log entries and
 * stored roots in lists of their own. Ticks are answered from a real grid that the first refill
 * creates, so tests can untick rows through it.
 */
#include "tests/app/RecordingView.h"

namespace Ledgerwick::Testing {

namespace {

std::string LineOf(const TLogEntry& aEntry)
{
    return LevelText(aEntry.Level) + "|" + aEntry.Item + "|" + aEntry.Message;
}

}  // namespace

std::optional<bool> TRecordingView::Tick(std::size_t aRow) const
{
    // Asked before the grid, so the answer is true even when no refill has created one yet.
    if (TickEverything)
        return true;
    return Grid ? Grid->Tick(aRow) : std::nullopt;
}

void TRecordingView::LogEntry(const TLogEntry& aEntry)
{
    Entries.push_back(aEntry);
    Events.push_back("log " + LineOf(aEntry));
}

void TRecordingView::RefreshGrid(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks)
{
    // Only the first call's catalog and checks reach the grid; later calls refill it without
    // looking at their arguments.
    if (!Grid)
        Grid = std::make_unique<TLibGrid>(aCatalog, aChecks);
    Grid->Refresh();
    Events.push_back("refresh " + std::to_string(Grid->RowCount()));
}

void TRecordingView::StudioRootScanned(const std::string& aRoot)
{
    StoredRoots.push_back(aRoot);
    Events.push_back("root " + aRoot);
}

void TRecordingView::BusyOn()
{
    Events.push_back("busy on");
}

void TRecordingView::BusyOff()
{
    Events.push_back("busy off");
}

void TRecordingView::ShowWarning(const std::string& aText)
{
    Events.push_back("warning " + aText);
}

bool TRecordingView::AskYesNo(const std::string& aQuestion)
{
    Events.push_back("ask " + aQuestion);
    return AnswerYes;
}

void TRecordingView::RestartElevated()
{
    Events.push_back("restart");
}

std::vector<std::string> TRecordingView::Lines() const
{
    std::vector<std::string> lines;
    for (const TLogEntry& entry : Entries)
        lines.push_back(LineOf(entry));
    return lines;
}

void TRecordingView::Forget()
{
    // Only the records go. The grid with its ticks and the settings made by the test stay.
    Entries.clear();
    Events.clear();
    StoredRoots.clear();
}

}  // namespace Ledgerwick::Testing
