#include "cli/View.h"

#include "app/LogColoring.h"
#include "cli/LogText.h"
#include "cli/StyledLine.h"

namespace Ledgerwick {

namespace {

// Where administrator rights are root's, a console is no more elevated than the one the tool ran in.
#ifdef _WIN32
constexpr char AccessDeniedAdvice[] =
    "Some files could not be written (access denied) - run it again from an elevated console.";
#else
constexpr char AccessDeniedAdvice[] =
    "Some files could not be written (access denied) - run it again as root (for example with sudo).";
#endif

}  // namespace

std::string FormatLogLine(const TLogEntry& aEntry, TLogFormat aFormat, bool aColored)
{
    const TLogEntry escaped{aEntry.Time, aEntry.Level, EscapeLogText(aEntry.Item), EscapeLogText(aEntry.Message)};
    if (!aColored && aFormat == TLogFormat::lfTsv)
        return CopyLine(escaped);
    const auto font = [&escaped](TLogColumn aColumn) {
        return LogCellFont(static_cast<int>(escaped.Level), aColumn, TerminalText, TerminalBackground);
    };
    std::vector<TStyledText> pieces;
    if (aFormat == TLogFormat::lfTsv) {
        pieces = {{escaped.Time, font(TLogColumn::lcTime)},
                  {"\t", {}},
                  {LevelText(escaped.Level), font(TLogColumn::lcLevel)},
                  {"\t", {}},
                  {escaped.Item, font(TLogColumn::lcItem)},
                  {"\t", {}},
                  {escaped.Message, font(TLogColumn::lcMessage)}};
    } else {
        pieces.push_back({"[" + LevelText(escaped.Level) + "]", font(TLogColumn::lcLevel)});
        pieces.push_back({" ", {}});
        if (!escaped.Item.empty())
            pieces.push_back({escaped.Item + ": ", font(TLogColumn::lcItem)});
        pieces.push_back({escaped.Message, font(TLogColumn::lcMessage)});
    }
    return RenderLine(pieces, aColored);
}

TCliView::TCliView(std::ostream& aOut, std::ostream& aErr, TLogFormat aFormat, bool aColored, bool aKeepEntries,
                   std::string aRoot, bool aOverwrite, bool aUpdate)
    : FOut(aOut), FErr(aErr), FFormat(aFormat), FColored(aColored), FKeepEntries(aKeepEntries), FRoot(std::move(aRoot)),
      FOverwrite(aOverwrite), FUpdate(aUpdate)
{
}

std::optional<bool> TCliView::Tick(std::size_t aRow) const
{
    return FGrid ? FGrid->Tick(aRow) : std::nullopt;
}

void TCliView::LogEntry(const TLogEntry& aEntry)
{
    if (FKeepEntries) {
        if (FEntrySink)
            FEntrySink(aEntry);
        else if (FKeepItemEntries || aEntry.Item.empty())
            FEntries.push_back(aEntry);
        return;
    }
    // Flushed line by line, so that a build log shows progress as it happens.
    FOut << FormatLogLine(aEntry, FFormat, FColored) << std::endl;
}

void TCliView::RefreshGrid(const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks)
{
    if (!FGrid)
        FGrid = std::make_unique<TLibGrid>(aCatalog, aChecks);
    FGrid->Refresh();
}

void TCliView::StudioRootScanned(const std::string&)
{
    // The tool reads the settings but leaves them to the window: a build server must not change what a user
    // sees at the next start.
}

void TCliView::ShowWarning(const std::string& aText)
{
    // The box's text is shown once, as the window would: the log already has the error line for it. Its line
    // breaks are the window's CR LF, which a stream on Windows would write as CR CR LF.
    std::string text = aText;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    FErr << text << std::endl;
}

bool TCliView::AskYesNo(const std::string&)
{
    // The only question the commands ask is whether to restart elevated, which a terminal tool cannot do for
    // its caller.
    LogEntry(MakeLogEntry(TLogLevel::llWarning, "", AccessDeniedAdvice));
    return false;
}

}  // namespace Ledgerwick
