/*
 * Checks the options of the validate command: the cap on printed findings, the switch that leaves
 * out the schema, and the number of parallel jobs. The documents are either written into a
 * temporary folder, where the number of findings follows from how they are built, or taken from a
 * folder of fixtures. Most checks run the command twice on the same input with one option changed,
 * so that a difference in output or exit code can only come from that option.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CliRun.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::Element;
using Testing::FindingsDir;
using Testing::RunTool;
using Testing::SplitLines;

class CliValidate : public ::testing::Test {
protected:
    /// A document whose components each have an empty name, one warning each, and nothing else to find: each
    /// has a bom-ref of its own, since the schema asks for components that differ.
    std::string WriteEmptyNames(const std::string& aName, std::size_t aComponents) const
    {
        std::string text = R"({"bomFormat": "CycloneDX", "specVersion": "1.7", "version": 1, "components": [)";
        // Only the first component goes without a leading comma. For i = 1 the loop appends
        // ,{"type": "library", "name": "", "bom-ref": "c1"}, and the number in the reference is
        // also the index that the finding names.
        for (std::size_t i = 0; i < aComponents; ++i)
            text += std::string(i == 0 ? "" : ",") + R"({"type": "library", "name": "", "bom-ref": "c)" +
                    std::to_string(i) + R"("})";
        return FDir.Write(aName, text + "]}");
    }

    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
};

TEST_F(CliValidate, MaxFindingsBoundsTheTextOfAHugeDocumentButNotItsReportOrExitStatus)
{
    const std::string file = WriteEmptyNames("huge.cdx.json", 100000);
    const auto text = RunTool({"validate", "--max-findings", "10", file});
    EXPECT_EQ(text.Code, TExitCode::ecFailed);
    const auto lines = SplitLines(text.Out);
    // One heading, ten findings and one line for the rest make 12, and the summary is the 13th.
    ASSERT_EQ(lines.size(), 13u) << "12 lines for the file, then the summary";
    const std::string prefix = "[Error] " + file + ": ";
    // The heading gives the full number of findings, not the number printed.
    EXPECT_EQ(lines[0], prefix + "Validation failed with 100000 finding(s): " + file);
    EXPECT_EQ(lines[1], prefix + "    warning: components[0]/name - component name is empty");
    EXPECT_EQ(lines[10], prefix + "    warning: components[9]/name - component name is empty");
    // 100000 findings less the 10 printed leave 99990.
    EXPECT_EQ(lines[11], prefix + "    ... 99990 more finding(s) left out");
    EXPECT_EQ(lines[12], "[Error] Validation done: 1 file(s) checked, 1 with findings.");

    // The same cap has no effect on the JSON report, which must list all 100000 findings, because
    // programs reading it could not tell that some were missing.
    const auto json = RunTool({"validate", "--max-findings", "10", "--format", "json", file});
    EXPECT_EQ(json.Code, TExitCode::ecFailed);
    const auto parsed = ParseJson(json.Out);
    ASSERT_TRUE(parsed);
    const TJsonValue* report = &parsed->Root();
    EXPECT_EQ(Element(*report->Find("files"), 0).Find("findings")->Elements().size(), 100000u);
}

TEST_F(CliValidate, MaxFindingsLeavesTheSarifLogWhole)
{
    const std::string file = FindingsDir + Testing::Native("/every-kind.cdx.json");
    const auto whole = RunTool({"validate", "--format", "sarif", file});
    // A cap of 1 would show at once if it were applied here, provided the fixture has more than
    // one finding. Output and exit code are compared with those of the run without a cap.
    const auto capped = RunTool({"validate", "--format", "sarif", "--max-findings", "1", file});
    EXPECT_EQ(capped.Code, whole.Code);
    EXPECT_EQ(capped.Out, whole.Out);
}

TEST_F(CliValidate, NoSchemaRunsTheRulesAlone)
{
    // Holds one fault for each kind of check: the empty name is found by the rules, the member
    // "colour" only by the schema. Findings of the rules are printed first, even though "colour"
    // comes earlier in the document.
    const std::string file = FDir.Write(
        "colour.cdx.json",
        R"({"bomFormat": "CycloneDX", "specVersion": "1.7", "colour": 1, "components": [{"type": "library", "name": ""}]})");
    const std::string prefix = "[Error] " + file + ": ";
    const auto checked = RunTool({"validate", file});
    EXPECT_EQ(checked.Code, TExitCode::ecFailed);
    EXPECT_EQ(SplitLines(checked.Out),
              (std::vector<std::string>{prefix + "Validation failed with 2 finding(s): " + file,
                                        prefix + "    warning: components[0]/name - component name is empty",
                                        prefix + "    error: colour - unknown member \"colour\"",
                                        "[Error] Validation done: 1 file(s) checked, 1 with findings."}));
    // The exit code remains that of a failure, since a warning alone is enough for it.
    const auto rulesOnly = RunTool({"validate", "--no-schema", file});
    EXPECT_EQ(rulesOnly.Code, TExitCode::ecFailed);
    EXPECT_EQ(SplitLines(rulesOnly.Out),
              (std::vector<std::string>{prefix + "Validation failed with 1 finding(s): " + file,
                                        prefix + "    warning: components[0]/name - component name is empty",
                                        "[Error] Validation done: 1 file(s) checked, 1 with findings."}));
    // The rules find nothing in this document, so whether it passes depends on the schema check
    // alone.
    const std::string unknown = FDir.Write("unknown.cdx.json", R"({"bomFormat": "CycloneDX", "specVersion": "2.0"})");
    EXPECT_EQ(RunTool({"validate", "--no-schema", unknown}).Code, TExitCode::ecOk);
    EXPECT_EQ(RunTool({"validate", unknown}).Code, TExitCode::ecFailed);
}

TEST_F(CliValidate, ManyJobsWriteByteForByteWhatOneWrites)
{
    std::vector<std::string> files;
    // Gives six files of each kind. The generated ones have 1 + i * 50 components, from 1 at i = 0
    // to 1001 at i = 20, so their checks differ in length and parallel workers have a chance to
    // finish out of order.
    for (int i = 0; i < 24; ++i) {
        switch (i % 4) {
        case 0:
            files.push_back(WriteEmptyNames("doc" + std::to_string(i) + ".cdx.json", 1 + i * 50));
            break;
        case 1:
            files.push_back(FindingsDir + Testing::Native("/every-kind.cdx.json"));
            break;
        case 2:
            // Missing files are mixed in so that failures to read also have to come out in their
            // place.
            files.push_back(FDir / ("missing" + std::to_string(i) + ".json"));
            break;
        default:
            files.push_back(FindingsDir + Testing::Native("/wrong-types.cdx.json"));
        }
    }
    // Covers each way of writing the result: plain text, capped text, JSON and SARIF.
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
             {}, {"--max-findings", "3"}, {"--format", "json"}, {"--format", "sarif"}}) {
        std::vector<std::string> args = {"validate"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), files.begin(), files.end());
        std::vector<std::string> one = args;
        // Inserts right behind the command name, ahead of the other options and the files.
        one.insert(one.begin() + 1, {"--jobs", "1"});
        std::vector<std::string> many = args;
        many.insert(many.begin() + 1, {"--jobs", "7"});
        const auto serial = RunTool(one);
        const auto parallel = RunTool(many);
        EXPECT_EQ(parallel.Code, serial.Code);
        EXPECT_EQ(parallel.Out, serial.Out) << ::testing::PrintToString(options);
        EXPECT_EQ(RunTool(args).Out, serial.Out) << "the default number of jobs";
    }
    // Zero jobs could never check anything, so the value is refused as a usage error.
    EXPECT_EQ(RunTool({"validate", "--jobs", "0", files[0]}).Code, TExitCode::ecUsage);
}

}  // namespace
}  // namespace Ledgerwick
