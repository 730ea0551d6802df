/*
 * Writes a validation's findings as a SARIF log, streaming the results and building only the small
 * parts around them in memory. The constructor writes everything up to the open results array,
 * AddFile adds one result per finding, and Finish closes the array and adds the invocation. Depths
 * are kept by hand and must match the braces opened in OpenResults: the log's members at 1, the
 * run at 2, the run's members at 3.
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
    // The order of FindingKindTable becomes the order of this array, into which each result's
    // ruleIndex points.
    aBuilder.Key("rules").BeginArray();
    for (const TFindingKindInfo& kind : FindingKindTable()) {
        aBuilder.BeginObject().Member("id", kind.Id);
        AddMessage(aBuilder, "shortDescription", kind.Description);
        aBuilder.End();
    }
    aBuilder.End().End();
}

void AddResult(TJsonBuilder& aBuilder, const TFindings& aFindings, std::size_t aIndex, const std::string& aFileName)
{
    const TFinding finding = aFindings[aIndex];
    aBuilder.BeginObject();
    aBuilder.Member("ruleId", KindInfo(finding.Kind).Id);
    // The enumeration's value serves as the index, so FindingKindTable must list the kinds in
    // enumeration order without gaps: a kind with value 3 has to be the fourth rule.
    aBuilder.Key("ruleIndex").Number(std::to_string(static_cast<std::size_t>(finding.Kind)));
    aBuilder.Member("level", finding.Level == TFindingLevel::flError ? "error" : "warning");
    AddMessage(aBuilder, "message", finding.Line());
    aBuilder.Key("locations").BeginArray().BeginObject();
    aBuilder.Key("physicalLocation").BeginObject();
    aBuilder.Key("artifactLocation").BeginObject().Member("uri", FileUriReference(aFileName)).End();
    aBuilder.Key("region").BeginObject();
    aBuilder.Key("startLine").Number(std::to_string(finding.Position.Line));
    aBuilder.Key("startColumn").Number(std::to_string(finding.Position.Column));
    // Closes the region and the physical location; the location itself stays open for the logical
    // one.
    aBuilder.End().End();
    // A finding without a place gets no logicalLocations at all, rather than one with an empty
    // name.
    if (!finding.Place().empty()) {
        aBuilder.Key("logicalLocations").BeginArray().BeginObject();
        aBuilder.Member("fullyQualifiedName", EscapeInvalidUtf8(finding.Place())).End().End();
    }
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
    // Every other level, llOk among them, becomes a note.
    default:
        return "note";
    }
}

void AddInvocation(TJsonBuilder& aBuilder, const std::vector<TLogEntry>& aLog, bool aExecutionSuccessful)
{
    aBuilder.BeginObject().Key("executionSuccessful").Bool(aExecutionSuccessful);
    aBuilder.Key("toolExecutionNotifications").BeginArray();
    for (const TLogEntry& entry : aLog) {
        // An entry with an item belongs to that item and is left out here, as a file's findings
        // already stand among the results.
        if (!entry.Item.empty())
            continue;
        aBuilder.BeginObject().Member("level", NotificationLevel(entry.Level));
        AddMessage(aBuilder, "message", entry.Message);
        aBuilder.End();
    }
    aBuilder.End().End();
}

// The log's start, up to the results of its one run: the tool with its rules, and how columns count.
TReportStream& OpenResults(TReportStream& aStream)
{
    TJsonBuilder tool;
    tool.BeginObject();
    AddDriver(tool);
    tool.End();
    aStream.Text("{");
    aStream.NewLine(1);
    aStream.Text("\"$schema\": \"");
    aStream.Text(SarifSchema);
    aStream.Text("\",");
    aStream.NewLine(1);
    aStream.Text("\"version\": \"2.1.0\",");
    aStream.NewLine(1);
    aStream.Text("\"runs\": [");
    aStream.NewLine(2);
    aStream.Text("{");
    aStream.NewLine(3);
    aStream.Text("\"tool\": ");
    aStream.Value(tool.Finish().Root(), 3);
    aStream.Text(",");
    aStream.NewLine(3);
    // Tells a reader how startColumn counts. Counted in UTF-16 units instead, a column after a
    // character beyond U+FFFF would be off by one.
    aStream.Text("\"columnKind\": \"unicodeCodePoints\",");
    aStream.NewLine(3);
    aStream.Text("\"results\": ");
    return aStream;
}

}  // namespace

// FStream must be declared before FResults: OpenResults writes the log's start through it before
// the array adds its bracket.
TValidationSarifReport::TValidationSarifReport(std::ostream& aOut) : FStream(aOut), FResults(OpenResults(FStream), 3) {}

const TFindings& TValidationSarifReport::AddFile(TFileFindings&& aFile)
{
    for (std::size_t i = 0; i < aFile.Findings.size(); ++i) {
        TJsonBuilder result;
        AddResult(result, aFile.Findings, i, aFile.FileName);
        FResults.Add(result.Finish().Root());
    }
    // Moved only after the results are written. The same member is answered each time, so a
    // reference from an earlier call now shows this file's findings.
    FLastFindings = std::move(aFile.Findings);
    return FLastFindings;
}

void TValidationSarifReport::Finish(const std::vector<TLogEntry>& aLog, bool aExecutionSuccessful)
{
    FResults.Close();
    FStream.Text(",");
    FStream.NewLine(3);
    FStream.Text("\"invocations\": ");
    TJsonBuilder invocations;
    // SARIF wants an array here; it holds the one invocation of this run.
    invocations.BeginArray();
    AddInvocation(invocations, aLog, aExecutionSuccessful);
    invocations.End();
    FStream.Value(invocations.Finish().Root(), 3);
    FStream.NewLine(2);
    FStream.Text("}");
    FStream.NewLine(1);
    FStream.Text("]");
    FStream.NewLine(0);
    FStream.Text("}\n");
}

}  // namespace Ledgerwick
