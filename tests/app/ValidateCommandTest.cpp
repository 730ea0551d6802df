/*
 * Checks what validation logs and reports, with findings scripted by file path and a view that
 * records the calls. Validate takes the files recorded by the last scan, while ValidateFiles takes
 * pairs of item and path and needs no scan. Either way a file with findings gets a headline and
 * its finding lines, a file without findings logs nothing, and a summary closes the run. The last
 * tests change where the findings are kept and how many of them are logged.
 */
#include <gtest/gtest.h>

#include "app/MainCommands.h"
#include "tests/app/RecordingView.h"
#include "tests/app/ScriptedCore.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TScriptedLib;
using Lines = std::vector<std::string>;

class ValidateCommand : public ::testing::Test {
protected:
    ValidateCommand() { FView.Root = FDir.Path(); }

    Testing::TTempDir FDir;
    Testing::TScriptedCore FInstall{FDir.Path()};
    Testing::TRecordingView FView;
    // Declared last because the core refers to FInstall and the commands work on FView: members
    // are destroyed in reverse order, so both outlive the commands.
    TMainCommands FCommands{FView, FInstall.Core()};
};

TEST_F(ValidateCommand, NeedsAScan)
{
    const TValidationReport report = FCommands.Validate();
    EXPECT_EQ(report.Outcome, TCommandOutcome::coNotRun);
    EXPECT_EQ(FView.Lines(), Lines{"Warning||Nothing to validate - run a scan first."});
}

TEST_F(ValidateCommand, NoSbomFilesGiveAZeroSummaryAtOk)
{
    FInstall.Libs = {TScriptedLib{"rtl"}};
    FCommands.RunScan(false);
    // Emptied after the scan: validation works on what the scan recorded and must not need the
    // root text.
    FView.Root = "";
    const TValidationReport report = FCommands.Validate();
    EXPECT_EQ(report.Outcome, TCommandOutcome::coOk);
    EXPECT_TRUE(report.Files.empty());
    EXPECT_EQ(FView.Lines(), Lines{"OK||Validation done: 0 file(s) checked, 0 with findings."});
}

TEST_F(ValidateCommand, ChecksEveryRecordedFileWhateverTheTicks)
{
    // One library without an SBOM, one with, and an external one with: the report must hold the
    // last two.
    FInstall.Libs = {TScriptedLib{"rtl"}, TScriptedLib{"vcl"}, TScriptedLib{"vendor", true}};
    const std::string vcl = FInstall.PlaceSbom("vcl");
    const std::string vendor = FInstall.PlaceSbom("vendor");
    FInstall.Findings[vendor] = {"error: $ - Cannot read file"};
    // The files must be placed before this, as the scan records only those that exist.
    FCommands.RunScan(false);
    // With every tick removed, the files must still be checked.
    FView.Grid->SetAllSelected(false);
    FView.Forget();

    const TValidationReport report = FCommands.Validate();
    // vcl passes and so has no line of its own, but it counts among the 2 checked. One file with
    // findings is enough to raise the summary to Error.
    EXPECT_EQ(FView.Events, (Lines{"busy on", "log Error|vendor|Validation failed with 1 finding(s): " + vendor,
                                   "log Error|vendor|    error: $ - Cannot read file",
                                   "log Error||Validation done: 2 file(s) checked, 1 with findings.", "busy off"}));
    EXPECT_EQ(report.Outcome, TCommandOutcome::coFailed);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(report.Files.size(), 2u);
    EXPECT_EQ(report.Files[0].Item, "vcl");
    EXPECT_EQ(report.Files[0].FileName, vcl);
    EXPECT_TRUE(report.Files[0].Findings.empty());
    EXPECT_EQ(report.Files[1].Findings.Lines(), Lines{"error: $ - Cannot read file"});
}

TEST_F(ValidateCommand, GivenFilesAreReportedUnderTheirOwnItems)
{
    FInstall.Findings["b.json"] = {"error: $.a - one", "error: $.b - two"};
    const TValidationReport report = FCommands.ValidateFiles({{"a.json", "a.json"}, {"b.json", "b.json"}});
    // The summary counts files, not findings: two findings in b.json make 1 file with findings.
    EXPECT_EQ(FView.Lines(), (Lines{"Error|b.json|Validation failed with 2 finding(s): b.json",
                                    "Error|b.json|    error: $.a - one", "Error|b.json|    error: $.b - two",
                                    "Error||Validation done: 2 file(s) checked, 1 with findings."}));
    EXPECT_EQ(report.Outcome, TCommandOutcome::coFailed);
    // The result is true when the file has no findings. The item is only the label in the log; the
    // findings are looked up by path.
    EXPECT_TRUE(FCommands.ValidateAndLog("a", "a.json"));
    EXPECT_FALSE(FCommands.ValidateAndLog("b", "b.json"));
}

TEST_F(ValidateCommand, ASinkTakesEachFileAsItsCheckEndsAndItsFindingsAreLoggedFromWhatItKeeps)
{
    FInstall.Findings["b.json"] = {"error: $.a - one"};
    Lines taken;
    TFindings kept;
    // The sink returns a reference from which the lines are then logged, so it must refer to
    // something that outlives the call, here the local variable kept.
    FCommands.SetFileSink([&](TFileFindings&& aFile) -> const TFindings& {
        // A file is handed over before its lines are logged, the summary only after the last.
        taken.push_back(aFile.Item + " " + std::to_string(aFile.Findings.size()) + " after " +
                        std::to_string(FView.Lines().size()) + " lines");
        // Comes after the entry above has read the size, because the move takes the findings away.
        kept = std::move(aFile.Findings);
        return kept;
    });
    const TValidationReport report = FCommands.ValidateFiles({{"a", "a.json"}, {"b", "b.json"}});
    // Both files see 0 lines: a has no findings to log, and b is handed over before its own
    // headline.
    EXPECT_EQ(taken, (Lines{"a 0 after 0 lines", "b 1 after 0 lines"}));
    // Files handed to a sink do not stay in the report, yet the outcome still reflects their
    // findings.
    EXPECT_TRUE(report.Files.empty());
    EXPECT_EQ(report.Outcome, TCommandOutcome::coFailed);
    EXPECT_EQ(FView.Lines(),
              (Lines{"Error|b|Validation failed with 1 finding(s): b.json", "Error|b|    error: $.a - one",
                     "Error||Validation done: 2 file(s) checked, 1 with findings."}));
}

TEST_F(ValidateCommand, AtMostTheGivenNumberOfFindingLinesThenOneThatCountsTheRest)
{
    FInstall.Findings["a.json"] = {"error: x - one", "error: x - two", "error: x - three"};
    struct TCase {
        std::size_t Max;
        Lines Logged;
    };
    // With three findings, a limit of 0 leaves only the counting line, 2 leaves two lines and a
    // count of 1, and 3 fits exactly, so no counting line follows.
    const std::vector<TCase> cases = {
        {0, {"Error|a.json|    ... 3 more finding(s) left out"}},
        {2,
         {"Error|a.json|    error: x - one", "Error|a.json|    error: x - two",
          "Error|a.json|    ... 1 more finding(s) left out"}},
        {3,
         {"Error|a.json|    error: x - one", "Error|a.json|    error: x - two", "Error|a.json|    error: x - three"}},
    };
    for (const TCase& c : cases) {
        // The view is shared by all cases, so the lines of the one before must go first.
        FView.Forget();
        FCommands.SetMaxFindingLines(c.Max);
        const TValidationReport report = FCommands.ValidateFiles({{"a.json", "a.json"}});
        // The headline and the summary do not count towards the limit, and the headline gives the
        // full number of findings.
        Lines expected = {"Error|a.json|Validation failed with 3 finding(s): a.json"};
        expected.insert(expected.end(), c.Logged.begin(), c.Logged.end());
        expected.push_back("Error||Validation done: 1 file(s) checked, 1 with findings.");
        EXPECT_EQ(FView.Lines(), expected) << c.Max;
        EXPECT_EQ(report.Files.at(0).Findings.size(), 3u) << "the report keeps every finding";
    }
}

}  // namespace
}  // namespace Ledgerwick
