#include "cli/ErrorReport.h"

#include "platform/Encoding.h"
#include "json/JsonBuilder.h"
#include "json/JsonReader.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {

namespace {

std::string Finished(TJsonBuilder& aReport, const std::string& aMessage)
{
    // The message may quote a path given on the command line, which need not be UTF-8.
    aReport.Member("error", EscapeInvalidUtf8(aMessage));
    aReport.End();
    return WriteJsonText(aReport.Finish(), TJsonLayout::jlIndented);
}

}  // namespace

std::string ReportWithError(const std::string& aReportJson, const std::string& aMessage)
{
    const std::optional<TJsonDocument> parsed = ParseJson(aReportJson);
    // A report that is no object has no place for the member; it stays as it is rather than be lost.
    if (!aReportJson.empty() && !(parsed && parsed->Root().IsObject()))
        return aReportJson;
    TJsonBuilder report;
    report.BeginObject();
    if (parsed)
        for (const TJsonMember& member : parsed->Root().Members())
            report.Key(member.Name()).Copy(member.Value());
    return Finished(report, aMessage);
}

std::string ErrorReportJson(const std::vector<std::pair<std::string, std::string>>& aMembers,
                            const std::string& aMessage)
{
    TJsonBuilder report;
    report.BeginObject();
    for (const auto& [name, text] : aMembers)
        report.Member(name, EscapeInvalidUtf8(text));
    return Finished(report, aMessage);
}

std::optional<std::string> LastErrorMessage(const std::vector<TLogEntry>& aLog)
{
    for (auto entry = aLog.rbegin(); entry != aLog.rend(); ++entry)
        if (entry->Level == TLogLevel::llError)
            return entry->Message;
    return std::nullopt;
}

}  // namespace Ledgerwick
