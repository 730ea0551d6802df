/*
 * Turns the findings of a validation into a SARIF 2.1.0 log with a single run.
 * ValidationReportSarif builds one JSON tree from the top down: the driver with its rules, one
 * invocation with the general log entries, then a result for each finding line of each file.
 * Driver and Result both rely on the order of FindingKinds(), because a result points at its rule
 * by index. Nested objects are filled through the references that AddMember and Add return, and
 * the tree becomes text only at the end.
 */
#include "cli/CliSarif.h"

#include "cli/FindingKinds.h"
#include "platform/FileUri.h"
#include "platform/JsonWrite.h"
#include "platform/ProgramVersion.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"

namespace Ledgerwick {

namespace {

constexpr char SarifSchema[] =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";

TJsonValue::Ptr Str(const std::string& aText)
{
    return TJsonValue::MakeString(aText);
}

TJsonValue::Ptr Message(const std::string& aText)
{
    auto message = TJsonValue::MakeObject();
    message->AddMember("text", Str(aText));
    return message;
}

// The position of a rule in this array is what ruleIndex in Result counts, so no kind may be
// skipped or reordered here.
TJsonValue::Ptr Driver()
{
    auto driver = TJsonValue::MakeObject();
    driver->AddMember("name", Str("Ledgerwick"));
    driver->AddMember("version", Str(OwnFileVersion()));
    driver->AddMember("informationUri", Str(MakerUrl));
    auto& rules = driver->AddMember("rules", TJsonValue::MakeArray());
    for (const TFindingKind& kind : FindingKinds()) {
        auto& rule = rules.Add(TJsonValue::MakeObject());
        rule.AddMember("id", Str(kind.Id));
        rule.AddMember("shortDescription", Message(kind.Description));
    }
    return driver;
}

// "warning: metadata - name is empty" gives ruleId "empty-name", ruleIndex 10, level "warning" and
// the logical location "metadata".
TJsonValue::Ptr Result(const std::string& aFinding, const std::string& aFileName)
{
    const TFindingParts parts = SplitFinding(aFinding);
    const std::size_t kind = FindingKindOf(parts);
    auto result = TJsonValue::MakeObject();
    result->AddMember("ruleId", Str(FindingKinds()[kind].Id));
    result->AddMember("ruleIndex", TJsonValue::MakeNumber(std::to_string(kind)));
    // A line without ": " has an empty level and so counts as a warning.
    result->AddMember("level", Str(parts.Level == "error" ? "error" : "warning"));
    // The message keeps the complete line, level and place included, so it can be read without the
    // other members.
    result->AddMember("message", Message(aFinding));
    auto& location = result->AddMember("locations", TJsonValue::MakeArray()).Add(TJsonValue::MakeObject());
    location.AddMember("physicalLocation", TJsonValue::MakeObject())
        .AddMember("artifactLocation", TJsonValue::MakeObject())
        .AddMember("uri", Str(FileUriReference(aFileName)));
    // Without a place the result points at the file alone.
    if (!parts.Place.empty()) {
        location.AddMember("logicalLocations", TJsonValue::MakeArray())
            .Add(TJsonValue::MakeObject())
            .AddMember("fullyQualifiedName", Str(parts.Place));
    }
    return result;
}

const char* NotificationLevel(TLogLevel aLevel)
{
    switch (aLevel) {
    case TLogLevel::llError:
        return "error";
    case TLogLevel::llWarning:
        return "warning";
    default:
        return "note";
    }
}

TJsonValue::Ptr Invocation(const std::vector<TLogEntry>& aLog, bool aExecutionSuccessful)
{
    auto invocation = TJsonValue::MakeObject();
    invocation->AddMember("executionSuccessful", TJsonValue::MakeBool(aExecutionSuccessful));
    auto& notifications = invocation->AddMember("toolExecutionNotifications", TJsonValue::MakeArray());
    for (const TLogEntry& entry : aLog) {
        // Entries that name an item are left out; only messages about the run as a whole become
        // notifications.
        if (!entry.Item.empty())
            continue;
        auto& notification = notifications.Add(TJsonValue::MakeObject());
        notification.AddMember("level", Str(NotificationLevel(entry.Level)));
        notification.AddMember("message", Message(entry.Message));
    }
    return invocation;
}

}  // namespace

std::string ValidationReportSarif(const TValidationReport& aReport, const std::vector<TLogEntry>& aLog,
                                  bool aExecutionSuccessful)
{
    auto log = TJsonValue::MakeObject();
    log->AddMember("$schema", Str(SarifSchema));
    log->AddMember("version", Str("2.1.0"));
    auto& run = log->AddMember("runs", TJsonValue::MakeArray()).Add(TJsonValue::MakeObject());
    run.AddMember("tool", TJsonValue::MakeObject()).AddMember("driver", Driver());
    run.AddMember("invocations", TJsonValue::MakeArray()).Add(Invocation(aLog, aExecutionSuccessful));
    // Added before the loop, so a run without findings still has an empty results array.
    auto& results = run.AddMember("results", TJsonValue::MakeArray());
    for (const TFileFindings& file : aReport.Files) {
        for (const std::string& finding : file.Findings)
            results.Add(Result(finding, file.FileName));
    }
    return WriteJsonText(*log, TJsonLayout::jlIndented);
}

}  // namespace Ledgerwick
