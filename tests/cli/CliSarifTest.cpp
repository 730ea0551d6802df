/*
 * Checks the SARIF output of validate by comparing the parsed report with what the validator
 * returns when called directly on the same files. FindingFiles feeds both sides, so the report is
 * tested for carrying the findings over whole and in order, not for which findings are right. One
 * test hands log entries straight to the report writer, and the last one sets the SARIF format
 * beside the JSON and text ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/SarifReport.h"
#include "platform/FileUri.h"
#include "platform/ProgramVersion.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"
#include "tests/cli/CliRun.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "validation/Ledgerwick.CdxValidator.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::Element;
using Testing::FindingsDir;

// The inputs shared by the kind test and the run test. Results are expected file by file in this
// order, and a file added here also changes the summary the run test expects, "6 file(s) checked,
// 6 with findings".
std::vector<std::string> FindingFiles()
{
    return {FindingsDir + Testing::Native("/every-kind.cdx.json"),
            FindingsDir + Testing::Native("/wrong-types.cdx.json"),
            FindingsDir + Testing::Native("/not-an-object.cdx.json"),
            FindingsDir + Testing::Native("/schema-kinds.cdx.json"),
            FindingsDir + Testing::Native("/unknown-version.cdx.json"),
            FindingsDir + Testing::Native("/no such file.cdx.json")};
}

// Keeps the table of kinds and the fixtures in step: a kind added to the table fails here until a
// file of FindingFiles brings it out or it is entered in unseen.
TEST(FindingKinds, EveryFindingOfTheValidatorHasAKindAndEveryKindAFinding)
{
    std::set<TFindingKind> seen;
    for (const std::string& file : FindingFiles()) {
        const TFindings findings = TCdxValidator::CheckFile(file);
        for (std::size_t i = 0; i < findings.size(); ++i)
            seen.insert(findings[i].Kind);
    }
    // Only the failures of the program itself, and a file above the limit, come from no fixture here; nor do
    // three keywords that the carried schemas use only where no finding can show: "const" inside an "if", and
    // "additionalItems" and "maxItems" in the licence choice of 1.5 and 1.6, whose rule reports first.
    const std::set<TFindingKind> unseen = {TFindingKind::fkSchemaUnavailable,     TFindingKind::fkValidatorFailure,
                                           TFindingKind::fkFileTooLarge,          TFindingKind::fkSchemaConst,
                                           TFindingKind::fkSchemaAdditionalItems, TFindingKind::fkSchemaMaxItems};
    for (std::size_t i = 0; i < FindingKindTable().size(); ++i) {
        // The index is taken as the kind itself, so the loop relies on kinds numbered from 0
        // without gaps, one for each table entry.
        const auto kind = static_cast<TFindingKind>(i);
        if (!unseen.contains(kind)) {
            EXPECT_TRUE(seen.count(kind)) << KindInfo(kind).Id << " is told by no finding of the fixtures";
        }
    }
}

class CliSarif : public ::testing::Test {
protected:
    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
};

// Builds the expected list by a second call of the validator, then walks the results and that list
// side by side, so a result moved, dropped or doubled shows up as a count or text that differs.
TEST_F(CliSarif, OneRunWithAResultPerFindingInTheOrderOfTheFiles)
{
    const auto run = Testing::RunTool([] {
        std::vector<std::string> args = {"validate", "--format", "sarif"};
        for (const std::string& file : FindingFiles())
            args.push_back(file);
        return args;
    }());
    EXPECT_EQ(run.Code, TExitCode::ecFailed) << "the exit status follows the findings";
    const auto parsed = ParseJson(run.Out);
    // Fatal, because the lines below dereference parsed; log points into it, so parsed has to
    // outlive log.
    ASSERT_TRUE(parsed) << run.Out;
    const TJsonValue* log = &parsed->Root();
    EXPECT_EQ(log->Find("version")->Text(), "2.1.0");
    const auto& runs = log->Find("runs")->Elements();
    ASSERT_EQ(runs.size(), 1u);
    const TJsonValue& driver = *runs[0].Find("tool")->Find("driver");
    EXPECT_EQ(driver.Find("name")->Text(), "Ledgerwick");
    EXPECT_EQ(driver.Find("version")->Text(), OwnFileVersion());
    EXPECT_EQ(driver.Find("informationUri")->Text(), MakerUrl);
    const auto& rules = driver.Find("rules")->Elements();
    // The rules are the whole table of kinds, not just those met in this run.
    ASSERT_EQ(rules.size(), FindingKindTable().size());

    struct TExpected {
        std::string File;
        // The full text of the finding, as the report gives it in message.text, not a line number.
        std::string Line;
        std::string Level;
        std::string Place;
        std::string RuleId;
    };
    std::vector<TExpected> expected;
    for (const std::string& file : FindingFiles()) {
        const TFindings findings = TCdxValidator::CheckFile(file);
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const TFinding finding = findings[i];
            expected.push_back({file, finding.Line(), finding.Level == TFindingLevel::flError ? "error" : "warning",
                                finding.Place(), KindInfo(finding.Kind).Id});
        }
    }
    const auto& results = runs[0].Find("results")->Elements();
    ASSERT_EQ(results.size(), expected.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const TJsonValue& result = results[i];
        const TExpected& finding = expected[i];
        SCOPED_TRACE(finding.Line);
        EXPECT_EQ(result.Find("message")->Find("text")->Text(), finding.Line);
        EXPECT_EQ(result.Find("level")->Text(), finding.Level);
        // The digits of the JSON number come as text; stoul raises when it finds no number, which
        // fails the test. The range check after it keeps rules[index] inside the array.
        const std::size_t index = std::stoul(std::string(result.Find("ruleIndex")->Text()));
        ASSERT_LT(index, rules.size());
        // A result names its rule twice, by position and by id. Both must lead to the same rule,
        // and the next check ties that id to the finding's kind.
        EXPECT_EQ(result.Find("ruleId")->Text(), rules[index].Find("id")->Text());
        EXPECT_EQ(result.Find("ruleId")->Text(), finding.RuleId);
        const TJsonValue& location = Element(*result.Find("locations"), 0);
        EXPECT_EQ(location.Find("physicalLocation")->Find("artifactLocation")->Find("uri")->Text(),
                  FileUriReference(finding.File));
        EXPECT_EQ(Element(*location.Find("logicalLocations"), 0).Find("fullyQualifiedName")->Text(), finding.Place);
    }

    const TJsonValue& invocation = Element(*runs[0].Find("invocations"), 0);
    // Findings do not make the execution unsuccessful: the exit status is ecFailed, yet the tool
    // ran to its end. The next test shows the opposite case.
    EXPECT_TRUE(invocation.Find("executionSuccessful")->BoolValue());
    const auto& notifications = invocation.Find("toolExecutionNotifications")->Elements();
    ASSERT_EQ(notifications.size(), 1u) << "only the summary is about no one file";
    EXPECT_EQ(notifications[0].Find("level")->Text(), "error");
    EXPECT_EQ(notifications[0].Find("message")->Find("text")->Text(),
              "Validation done: 6 file(s) checked, 6 with findings.");
}

TEST_F(CliSarif, AFailedScanIsAnUnsuccessfulExecutionWithItsMessage)
{
    // The temporary folder has no source folder, so the scan stops there; the report must still be
    // whole JSON, with an empty results array.
    const auto run = Testing::RunTool({"validate", "--format", "sarif", "--root", FDir.Path()});
    EXPECT_EQ(run.Code, TExitCode::ecFailed);
    const auto parsed = ParseJson(run.Out);
    ASSERT_TRUE(parsed) << run.Out;
    const TJsonValue* log = &parsed->Root();
    const TJsonValue& runJson = Element(*log->Find("runs"), 0);
    EXPECT_TRUE(runJson.Find("results")->Elements().empty());
    const TJsonValue& invocation = Element(*runJson.Find("invocations"), 0);
    EXPECT_FALSE(invocation.Find("executionSuccessful")->BoolValue());
    const auto& notifications = invocation.Find("toolExecutionNotifications")->Elements();
    ASSERT_FALSE(notifications.empty());
    EXPECT_EQ(notifications[0].Find("message")->Find("text")->Text(),
              "Scan failed: Source directory not found: " + FDir / "source");
}

// Calls the report writer directly, which lets the log hold a level cast from 9. Of the six
// entries five are expected back: the one that names vcl is about a library and is left out, and
// the odd level becomes a note.
TEST(CliSarifNotifications, EveryLevelOfALogLineAboutNoFileHasItsSarifLevel)
{
    const std::vector<TLogEntry> log = {
        {"10:00:00", TLogLevel::llInfo, "", "info line"},
        {"10:00:01", TLogLevel::llOk, "", "ok line"},
        {"10:00:02", TLogLevel::llWarning, "", "warning line"},
        {"10:00:03", TLogLevel::llError, "", "error line"},
        {"10:00:04", TLogLevel::llWarning, "vcl", "about one library"},
        {"10:00:05", static_cast<TLogLevel>(9), "", "odd level"},
    };
    std::ostringstream out;
    // No finding is reported before Finish, which must still write a run with its invocation. The
    // temporary is destroyed at the end of this statement, before out is read.
    TValidationSarifReport(out).Finish(log, true);
    const auto parsed = ParseJson(out.str());
    ASSERT_TRUE(parsed);
    const TJsonValue& invocation = Element(*Element(*parsed->Root().Find("runs"), 0).Find("invocations"), 0);
    std::vector<std::pair<std::string, std::string>> notifications;
    for (const TJsonValue& notification : invocation.Find("toolExecutionNotifications")->Elements())
        notifications.emplace_back(notification.Find("level")->Text(),
                                   notification.Find("message")->Find("text")->Text());
    EXPECT_EQ(notifications, (std::vector<std::pair<std::string, std::string>>{{"note", "info line"},
                                                                               {"note", "ok line"},
                                                                               {"warning", "warning line"},
                                                                               {"error", "error line"},
                                                                               {"note", "odd level"}}));
}

TEST_F(CliSarif, JsonIsFormatJsonAndTheTwoDoNotMix)
{
    const std::string file = FindingsDir + Testing::Native("/wrong-types.cdx.json");
    const auto json = Testing::RunTool({"validate", "--json", file});
    EXPECT_EQ(Testing::RunTool({"validate", "--format", "json", file}).Out, json.Out);
    // Fixes the layout of the start: an opening brace, a line feed and two blanks take places 0 to
    // 3, so the quote of the first key stands at 4.
    EXPECT_EQ(json.Out.find("\"files\""), 4u) << json.Out;
    EXPECT_EQ(Testing::RunTool({"validate", "--json", "--format", "sarif", file}).Code, TExitCode::ecUsage);
    EXPECT_EQ(Testing::RunTool({"validate", "--format", "xml", file}).Code, TExitCode::ecUsage);
    const auto text = Testing::RunTool({"validate", "--format", "text", file});
    // rfind with position 0 can match only at the very start, so the text after the last colon is
    // left open.
    EXPECT_EQ(text.Out.rfind("[Error] " + file + ": Validation failed with 3 finding(s): ", 0), 0u) << text.Out;
}

}  // namespace
}  // namespace Ledgerwick
