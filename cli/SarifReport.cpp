/*
 * Turns a validation report and its log into one indented SARIF text. ValidationReportSarif drives
 * a single TJsonBuilder from top to bottom, and the helpers write into it at its current position,
 * so each helper must close exactly what it opened. Findings become results in the report's file
 * order and point back to the rules that the driver section lists. Log entries without an item
 * become notifications of the invocation.
 */
#include "cli/SarifReport.h"

#include "platform/Encoding.h"
#include "platform/FileUri.h"
#include "platform/ProgramVersion.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"
#include "json/JsonBuilder.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {

namespace {

constexpr char SarifSchema[] =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";

// The log is UTF-8 JSON whatever it names, as the JSON report is: a file name need not be UTF-8.
void AddMessage(TJsonBuilder& aBuilder, const char* aKey, const std::string& aText)
{
    aBuilder.Key(aKey).BeginObject().Member("text", EscapeInvalidUtf8(aText)).End();
}

void AddDriver(TJsonBuilder& aBuilder)
{
    aBuilder.Key("driver").BeginObject();
    aBuilder.Member("name", "Ledgerwick").Member("version", OwnFileVersion()).Member("informationUri", MakerUrl);
    // The rules follow the order of FindingKindTable, and AddResult refers to them by position, so
    // sorting or filtering them here would make results point at the wrong rule.
    aBuilder.Key("rules").BeginArray();
    for (const TFindingKindInfo& kind : FindingKindTable()) {
        aBuilder.BeginObject().Member("id", kind.Id);
        AddMessage(aBuilder, "shortDescription", kind.Description);
        aBuilder.End();
    }
    aBuilder.End().End();
}

void AddResult(TJsonBuilder& aBuilder, const TFinding& aFinding, const std::string& aFileName)
{
    aBuilder.BeginObject();
    aBuilder.Member("ruleId", KindInfo(aFinding.Kind).Id);
    // The enum value serves as the index into the rules array, which holds only while
    // FindingKindTable lists the kinds in the order of their values, starting at 0: a kind of
    // value 2 must be the third rule.
    aBuilder.Key("ruleIndex").Number(std::to_string(static_cast<std::size_t>(aFinding.Kind)));
    aBuilder.Member("level", aFinding.Level == TFindingLevel::flError ? "error" : "warning");
    AddMessage(aBuilder, "message", aFinding.Line());
    aBuilder.Key("locations").BeginArray().BeginObject();
    aBuilder.Key("physicalLocation").BeginObject().Key("artifactLocation").BeginObject();
    aBuilder.Member("uri", FileUriReference(aFileName)).End().End();
    const std::string place = aFinding.Place();
    // A finding without a place gets no logicalLocations at all, rather than one with an empty
    // name. The block sits inside the location object that is still open from above.
    if (!place.empty()) {
        aBuilder.Key("logicalLocations").BeginArray().BeginObject();
        aBuilder.Member("fullyQualifiedName", EscapeInvalidUtf8(place)).End().End();
    }
    // Closes the location object and the locations array; the End after it closes the result.
    aBuilder.End().End();
    aBuilder.End();
}

const char* NotificationLevel(TLogLevel aLevel)
{
    switch (aLevel) {
    case TLogLevel::llError:
        return "error";
    case TLogLevel::llWarning:
        return "warning";
    default:
        // Every level other than error and warning is reported as a note.
        return "note";
    }
}

void AddInvocation(TJsonBuilder& aBuilder, const std::vector<TLogEntry>& aLog, bool aExecutionSuccessful)
{
    aBuilder.BeginObject().Key("executionSuccessful").Bool(aExecutionSuccessful);
    aBuilder.Key("toolExecutionNotifications").BeginArray();
    for (const TLogEntry& entry : aLog) {
        // An entry with an item is about that one item, so it is left out; only lines about the
        // run as a whole become notifications.
        if (!entry.Item.empty())
            continue;
        aBuilder.BeginObject().Member("level", NotificationLevel(entry.Level));
        AddMessage(aBuilder, "message", entry.Message);
        aBuilder.End();
    }
    aBuilder.End().End();
}

}  // namespace

std::string ValidationReportSarif(const TValidationReport& aReport, const std::vector<TLogEntry>& aLog,
                                  bool aExecutionSuccessful)
{
    TJsonBuilder log;
    log.BeginObject().Member("$schema", SarifSchema).Member("version", "2.1.0");
    log.Key("runs").BeginArray().BeginObject();
    log.Key("tool").BeginObject();
    AddDriver(log);
    log.End();
    log.Key("invocations").BeginArray();
    AddInvocation(log, aLog, aExecutionSuccessful);
    log.End();
    log.Key("results").BeginArray();
    for (const TFileFindings& file : aReport.Files) {
        for (std::size_t i = 0; i < file.Findings.size(); ++i)
            AddResult(log, file.Findings[i], file.FileName);
    }
    log.End();
    log.End().End();
    log.End();
    return WriteJsonText(log.Finish(), TJsonLayout::jlIndented);
}

}  // namespace Ledgerwick
