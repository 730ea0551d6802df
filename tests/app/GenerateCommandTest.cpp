/*
 * Checks the generate command from start to end against a scripted installation and a view that
 * records what it is told. Most tests scan first, drop the events of that scan, generate, and then
 * compare the log lines, the libraries written and the outcome. The installation has one library
 * without an SBOM, one with an SBOM and one external, and each test changes it or the view's
 * options before the run. A run ends with a rescan that refills the grid and its ticks, so the
 * order of scan, ticking and generating matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/MainCommands.h"
#include "platform/Exceptions.h"
#include "platform/Path.h"
#include "tests/app/RecordingView.h"
#include "tests/app/ScriptedCore.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TScriptedLib;
using Lines = std::vector<std::string>;

// Compared as a whole with the recorded "ask" event, so the wording and the line break count.
const std::string Question =
    "Some files could not be written (access denied).\r\nRestart the application as administrator?";

class GenerateCommand : public ::testing::Test {
protected:
    GenerateCommand()
    {
        // The blanks around the root make every run depend on the command trimming it.
        FView.Root = " " + FDir.Path() + " ";
        // The order fixes the indexes used below: rtl is 0, vcl 1 and the external vendor 2.
        // FCommands already exists when this runs, so the core has to look at the libraries when
        // it is called.
        FInstall.Libs = {TScriptedLib{"rtl"}, TScriptedLib{"vcl"}, TScriptedLib{"vendor", true}};
        FVclSbom = FInstall.PlaceSbom("vcl");
    }

    std::string Target(const std::string& aFolder) const
    {
        // The folder name serves twice, as the library's folder and as the start of the file name:
        // "rtl" gives rtl.CDX.json in the source folder of rtl.
        return PathJoin(FInstall.SourcePathOf(aFolder), aFolder + ".CDX.json");
    }

    /// The lines of the run after the scan that prepared it.
    Lines Generate()
    {
        // Generate refuses to run without a scan. As a scan ticks the rows afresh, a test that
        // sets its own ticks must call FCommands.Generate directly instead of this helper.
        FCommands.RunScan(false);
        FView.Forget();
        FOutcome = FCommands.Generate();
        return FView.Lines();
    }

    // Exactly one question counts, so asking twice reads as not asked.
    bool Asked() const { return std::count(FView.Events.begin(), FView.Events.end(), "ask " + Question) == 1; }

    // The members are built in this order, and the later ones need the earlier: FInstall takes the
    // path of FDir, and FCommands takes the view and the core.
    Testing::TTempDir FDir;
    Testing::TScriptedCore FInstall{FDir.Path()};
    Testing::TRecordingView FView;
    TMainCommands FCommands{FView, FInstall.Core()};
    std::string FVclSbom;
    TCommandOutcome FOutcome = TCommandOutcome::coNotRun;
};

TEST_F(GenerateCommand, NeedsARootAndAScan)
{
    // Two ways to the same warning: first no scan has run, then a scan has run but the root is
    // blank. The scan in between adds no log line of its own.
    EXPECT_EQ(FCommands.Generate(), TCommandOutcome::coNotRun);
    FCommands.RunScan(false);
    FView.Root = "  ";
    EXPECT_EQ(FCommands.Generate(), TCommandOutcome::coNotRun);
    EXPECT_EQ(FView.Lines(), (Lines{"Warning||Nothing to generate - run a scan first.",
                                    "Warning||Nothing to generate - run a scan first."}));
    EXPECT_TRUE(FInstall.WriterRoots.empty());
}

TEST_F(GenerateCommand, WritesNothingWhenTheRootWasChangedAfterTheScan)
{
    FCommands.RunScan(false);
    FView.Forget();
    FView.Root = FDir.Path() + "/other";
    EXPECT_EQ(FCommands.Generate(), TCommandOutcome::coNotRun);
    EXPECT_EQ(FView.Lines(), Lines{"Warning||The RAD Studio root was changed after the last scan - nothing was "
                                   "generated. Scan the new root first (Enter in the root field or \"Scan\")."});
    // The root is checked before a writer is created, not merely before the first file is written.
    EXPECT_TRUE(FInstall.WriterRoots.empty());
    EXPECT_TRUE(FInstall.Written.empty());

    // Blanks and a trailing delimiter name the same root: the writer gets the root as it was scanned.
    FView.Root = "  " + FDir.Path() + std::string(1, PathDelim) + " ";
    EXPECT_EQ(FCommands.Generate(), TCommandOutcome::coOk);
    EXPECT_EQ(FInstall.WriterRoots, Lines{FDir.Path()});
}

TEST_F(GenerateCommand, AFailedScanLeavesNothingToGenerateForTheRootBefore)
{
    FCommands.RunScan(false);
    // The root in the view stays the same throughout, so only the failed second scan can make the
    // command refuse; the result of the first one must not survive it.
    FInstall.ScanFailure = [] { throw std::runtime_error("gone"); };
    FCommands.RunScan(false);
    FView.Forget();
    EXPECT_EQ(FCommands.Generate(), TCommandOutcome::coNotRun);
    EXPECT_TRUE(FInstall.WriterRoots.empty());
}

TEST_F(GenerateCommand, SkipsExistingSbomsUnlessOverwriting)
{
    // rtl is created and vcl skipped, while the external library appears in no line and no count.
    EXPECT_EQ(Generate(),
              (Lines{"OK|rtl|Created and validated: " + Target("rtl"), "Info|vcl|Skipped, SBOM exists: " + FVclSbom,
                     "OK||Done: 1 created, 1 skipped, 0 errors, 0 failed validation."}));
    EXPECT_EQ(FOutcome, TCommandOutcome::coOk);
    EXPECT_EQ(FInstall.WriterRoots, Lines{FDir.Path()}) << "one writer for the trimmed root";

    // Overwriting turns the skip of vcl into a second creation, hence 2 created and 0 skipped.
    FView.Overwrite = true;
    EXPECT_EQ(Generate(),
              (Lines{"OK|rtl|Created and validated: " + Target("rtl"), "OK|vcl|Created and validated: " + Target("vcl"),
                     "OK||Done: 2 created, 0 skipped, 0 errors, 0 failed validation."}));
}

TEST_F(GenerateCommand, AnOutdatedSbomThatIsSkippedIsWarnedOfRightAfterItsLine)
{
    // Two differences are scripted, but the warning names the first one only. It is no count of
    // its own: the summary stays at 1 created and 1 skipped.
    FInstall.Outdated["vcl"] = {"version: 1 -> 2", "tool name: Delphi 36.0 -> Delphi 37.0"};
    EXPECT_EQ(Generate(),
              (Lines{"OK|rtl|Created and validated: " + Target("rtl"), "Info|vcl|Skipped, SBOM exists: " + FVclSbom,
                     "Warning|vcl|SBOM outdated: version: 1 -> 2",
                     "OK||Done: 1 created, 1 skipped, 0 errors, 0 failed validation."}));
    EXPECT_EQ(FOutcome, TCommandOutcome::coOk) << "a warning fails nothing";
}

TEST_F(GenerateCommand, UpdateWritesTheOutdatedAndTheMissingSbomsOnly)
{
    // The new library gets index 3, behind the external one, and has a current SBOM. So rtl is
    // missing, vcl is outdated and data is current, which gives 2 created and 1 skipped.
    FInstall.Libs.push_back(TScriptedLib{"data"});
    FInstall.PlaceSbom("data");
    FInstall.Outdated["vcl"] = {"version: 1 -> 2"};
    FView.Update = true;
    EXPECT_EQ(Generate(),
              (Lines{"OK|rtl|Created and validated: " + Target("rtl"), "OK|vcl|Created and validated: " + Target("vcl"),
                     "Info|data|Skipped, SBOM exists: " + Target("data"),
                     "OK||Done: 2 created, 1 skipped, 0 errors, 0 failed validation."}));
    EXPECT_EQ(FInstall.Written, (Lines{"rtl", "vcl"}));
    // Index 1 is vcl. Its check comes from the rescan at the end of the run, after the new file
    // was written.
    EXPECT_FALSE(SbomCheckOf(FCommands.SbomChecks(), 1).Outdated()) << "the rescan finds it current";

    // Overwriting wins: every SBOM is written, current ones too.
    FInstall.Written.clear();
    FInstall.Outdated["vcl"] = {"version: 2 -> 3"};
    // Update is still on here, so this also settles which of the two options decides.
    FView.Overwrite = true;
    Generate();
    EXPECT_EQ(FInstall.Written, (Lines{"rtl", "vcl", "data"}));
}

TEST_F(GenerateCommand, OnlyTickedRowsAreWrittenThenTheGridIsRescanned)
{
    // The ticks are cleared after the scan and before Generate, as another scan would set them
    // again.
    FCommands.RunScan(false);
    FView.Grid->SetAllSelected(false);
    FView.Forget();
    EXPECT_EQ(FCommands.Generate(), TCommandOutcome::coOk);
    // The first busy pair encloses the writing, the second the rescan. The refresh reports 3 rows
    // because the external library has one too.
    EXPECT_EQ(FView.Events, (Lines{"busy on", "log OK||Done: 0 created, 0 skipped, 0 errors, 0 failed validation.",
                                   "busy off", "busy on", "busy off", "root " + FDir.Path(), "refresh 3"}));
    EXPECT_EQ(FView.Tick(0), true) << "the rescan ticks again";

    FView.Grid->SetAllSelected(false);
    // With everything unticked, one click ticks vcl alone. It already has an SBOM, so without
    // Overwrite it would be skipped and Written would stay empty.
    FView.Grid->CellClick(1, TGridColumn::gcSelected, TMouseButton::mbLeft);
    FView.Overwrite = true;
    FCommands.Generate();
    EXPECT_EQ(FInstall.Written, Lines{"vcl"});
}

TEST_F(GenerateCommand, ExternalLibrariesAreNeverWrittenNorCounted)
{
    // Both options push towards writing as much as possible, and the external library still stays
    // out of the files and the counts.
    FView.TickEverything = true;
    FView.Overwrite = true;
    EXPECT_EQ(Generate().back(), "OK||Done: 2 created, 0 skipped, 0 errors, 0 failed validation.");
    EXPECT_EQ(FInstall.Written, (Lines{"rtl", "vcl"}));
}

TEST_F(GenerateCommand, FindingsCountAsFailedValidationWithFourBlanksEach)
{
    // A finding does not undo the file: rtl counts as created and as failed validation. Findings
    // that are mere warnings are logged as errors as well, and each takes its own line.
    FInstall.Findings[Target("rtl")] = {"error: $.components[0].purl - bad purl", "warning: $.metadata - thin"};
    EXPECT_EQ(Generate(),
              (Lines{"Error|rtl|Validation failed with 2 finding(s): " + Target("rtl"),
                     "Error|rtl|    error: $.components[0].purl - bad purl", "Error|rtl|    warning: $.metadata - thin",
                     "Info|vcl|Skipped, SBOM exists: " + FVclSbom,
                     "Error||Done: 1 created, 1 skipped, 0 errors, 1 failed validation."}));
    EXPECT_EQ(FOutcome, TCommandOutcome::coFailed);
    EXPECT_FALSE(Asked());
}

TEST_F(GenerateCommand, ErrorWhileValidatingCountsAsCreatedAndAsError)
{
    // The exception comes after the file was written, so rtl adds one to the created and one to
    // the errors, but nothing to the failed validations.
    FInstall.ValidationFailures[Target("rtl")] = [] { throw std::runtime_error("validator broke"); };
    EXPECT_EQ(Generate(), (Lines{"Error|rtl|validator broke", "Info|vcl|Skipped, SBOM exists: " + FVclSbom,
                                 "Error||Done: 1 created, 1 skipped, 1 errors, 0 failed validation."}));
    EXPECT_FALSE(Asked());
}

TEST_F(GenerateCommand, WriteErrorsOfferTheElevatedRestartOnlyForFileFailuresWithoutRights)
{
    struct Case {
        const char* Name;
        std::function<void()> Raise;
        bool Elevated;
        bool Asks;
    };
    // The restart is offered for the two exceptions of opening or creating a file, and only while
    // the application is not elevated. A write error, a bad path or any other failure ends in the
    // log alone.
    const Case cases[] = {
        {"EInOutError", [] { throw EInOutError("Cannot open file \"x\". Permission denied"); }, false, true},
        {"EFCreateError", [] { throw EFCreateError("Cannot create file \"x\". Permission denied"); }, false, true},
        {"EInOutError elevated", [] { throw EInOutError("Cannot open file \"x\". Permission denied"); }, true, false},
        {"EFCreateError elevated", [] { throw EFCreateError("Cannot create file \"x\". Read-only"); }, true, false},
        {"EArgumentError", [] { throw EArgumentError("Illegal characters in path"); }, false, false},
        {"EWriteError", [] { throw EWriteError("Write error on \"x\". No space left"); }, false, false},
        {"other", [] { throw std::runtime_error("document could not be built"); }, false, false},
    };
    for (const Case& c : cases) {
        // Both answers run for the cases that do not ask, too, so that a prepared yes cannot cause
        // a restart without a question.
        for (const bool answer : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (answer ? " yes" : " no"));
            FInstall.WriteFailures["rtl"] = c.Raise;
            FInstall.Elevated = c.Elevated;
            FView.AnswerYes = answer;
            FView.Overwrite = true;
            std::string message;
            // Raises the same exception here to learn its message, which the log line of rtl must
            // carry unchanged.
            try {
                c.Raise();
            } catch (const std::exception& E) {
                message = E.what();
            }
            // The failure of rtl does not stop the loop: vcl is still written, which gives 1
            // created and 1 error.
            EXPECT_EQ(Generate(), (Lines{"Error|rtl|" + message, "OK|vcl|Created and validated: " + Target("vcl"),
                                         "Error||Done: 1 created, 0 skipped, 1 errors, 0 failed validation."}));
            EXPECT_EQ(FOutcome, TCommandOutcome::coFailed);
            EXPECT_EQ(Asked(), c.Asks);
            const bool restarted = std::find(FView.Events.begin(), FView.Events.end(), "restart") != FView.Events.end();
            EXPECT_EQ(restarted, c.Asks && answer);
            // A yes adds a "restart" event at the end, which moves the question from the last
            // place to the last but one, and the refresh one further back.
            if (c.Asks) {
                // The question comes after the summary and the rescan.
                EXPECT_EQ(FView.Events[FView.Events.size() - (answer ? 2 : 1)], "ask " + Question);
                EXPECT_EQ(FView.Events[FView.Events.size() - (answer ? 3 : 2)], "refresh 3");
            }
        }
    }
}

TEST_F(GenerateCommand, FailedRescanFailsTheRun)
{
    FCommands.RunScan(false);
    // Set after the first scan, so generating itself works and only the rescan at its end fails.
    // That alone turns the outcome into a failure.
    FInstall.ScanFailure = [] { throw EDirectoryNotFound("Source directory not found: /gone"); };
    FView.Forget();
    EXPECT_EQ(FCommands.Generate(), TCommandOutcome::coFailed);
    EXPECT_EQ(FView.Lines().back(), "Error||Scan failed: Source directory not found: /gone");
}

TEST_F(GenerateCommand, WriterThatCannotBeCreatedEscapesBeforeAnythingIsBusy)
{
    TCommandCore core = FInstall.Core();
    // The core is changed before the commands are built from it, so this test needs its own
    // TMainCommands beside the fixture's.
    core.CreateWriter = [](const TInstallation&) -> TSbomWrite { throw Exception("no installation facts"); };
    TMainCommands commands(FView, core);
    commands.RunScan(false);
    FView.Forget();
    EXPECT_THROW(commands.Generate(), Exception);
    // Not even "busy on" was recorded, so the escaping exception leaves no busy state behind.
    EXPECT_TRUE(FView.Events.empty());
}

TEST_F(GenerateCommand, BusyEndsWhenAnErrorEscapesTheLoop)
{
    TCommandCore core = FInstall.Core();
    // An int is no std::exception, so the handling that turns a validator's exception into a log
    // line does not take it and it leaves the loop.
    core.ValidateFile = [](const std::string&, const TInstallationBoundary*) -> TFindings { throw 42; };
    TMainCommands commands(FView, core);
    commands.RunScan(false);
    FView.Forget();
    EXPECT_ANY_THROW(commands.Generate());
    // The busy state is ended on the way out, but neither the summary nor the rescan happens.
    EXPECT_EQ(FView.Events, (Lines{"busy on", "busy off"}));
}

}  // namespace
}  // namespace Ledgerwick
