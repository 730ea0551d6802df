#include "cli/CliView.h"

#include "app/LogColoring.h"
#include "cli/StyledLine.h"

namespace Ledgerwick {

std::string FormatLogLine(const TLogEntry& aEntry, TLogFormat aFormat, bool aColored)
{
    if (!aColored && aFormat == TLogFormat::lfTsv)
        return CopyLine(aEntry);
    const auto font = [&aEntry](TLogColumn aColumn) {
        return LogCellFont(static_cast<int>(aEntry.Level), aColumn, TerminalText, TerminalBackground);
    };
    std::vector<TStyledText> pieces;
    if (aFormat == TLogFormat::lfTsv) {
        pieces = {{aEntry.Time, font(TLogColumn::lcTime)},
                  {"\t", {}},
                  {LevelText(aEntry.Level), font(TLogColumn::lcLevel)},
                  {"\t", {}},
                  {aEntry.Item, font(TLogColumn::lcItem)},
                  {"\t", {}},
                  {aEntry.Message, font(TLogColumn::lcMessage)}};
    } else {
        pieces.push_back({"[" + LevelText(aEntry.Level) + "]", font(TLogColumn::lcLevel)});
        pieces.push_back({" ", {}});
        if (!aEntry.Item.empty())
            pieces.push_back({aEntry.Item + ": ", font(TLogColumn::lcItem)});
        pieces.push_back({aEntry.Message, font(TLogColumn::lcMessage)});
    }
    return RenderLine(pieces, aColored);
}

TCliView::TCliView(std::ostream& aOut, TLogFormat aFormat, bool aColored, bool aKeepEntries, std::string aRoot,
                   bool aOverwrite)
    : FOut(aOut), FFormat(aFormat), FColored(aColored), FKeepEntries(aKeepEntries), FRoot(std::move(aRoot)),
      FOverwrite(aOverwrite)
{
}

std::optional<bool> TCliView::Tick(std::size_t aRow) const
{
    return FGrid ? FGrid->Tick(aRow) : std::nullopt;
}

void TCliView::LogEntry(const TLogEntry& aEntry)
{
    if (FKeepEntries) {
        FEntries.push_back(aEntry);
        return;
    }
    // Flushed line by line, so that a build log shows progress as it happens.
    FOut << FormatLogLine(aEntry, FFormat, FColored) << std::endl;
}

void TCliView::RefreshGrid(const TRadLibCatalog& aCatalog)
{
    if (!FGrid)
        FGrid = std::make_unique<TLibGrid>(aCatalog);
    FGrid->Refresh();
}

void TCliView::StudioRootScanned(const std::string&)
{
    // The tool reads the settings but leaves them to the window: a build server must not change what a user
    // sees at the next start.
}

void TCliView::ShowWarning(const std::string& aText)
{
    LogEntry(MakeLogEntry(TLogLevel::llError, "", aText));
}

bool TCliView::AskYesNo(const std::string&)
{
    // The only question the commands ask is whether to restart elevated, which a terminal tool cannot do for
    // its caller.
    LogEntry(MakeLogEntry(TLogLevel::llWarning, "",
                          "Some files could not be written (access denied) - run again with administrator rights."));
    return false;
}

}  // namespace Ledgerwick
