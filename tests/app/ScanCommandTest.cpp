/*
 * Runs the scan command against a scripted installation and a recording view. Each test sets up
 * the libraries or a failure, starts the scan and compares the events or log lines with the
 * expected ones. Order matters as much as content, because the events show where the busy state
 * ends in relation to the refill, the log and the warning box.
 */
#include <gtest/gtest.h>

#include "app/MainCommands.h"
#include "platform/Exceptions.h"
#include "tests/app/RecordingView.h"
#include "tests/app/ScriptedCore.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TScriptedLib;
using Lines = std::vector<std::string>;

// Five libraries that cover the version cases: rtl has only a package version, vcl and fmx have
// two that differ, data has two that agree, and vendor is external with an SBOM in place.
class ScanCommand : public ::testing::Test {
protected:
    ScanCommand()
    {
        FView.Root = FDir.Path();
        // The core was already created with FCommands, before this body runs. That works because
        // it reads Libs at the time of a scan.
        FInstall.Libs = {TScriptedLib{"rtl", false, "", "29.0"}, TScriptedLib{"vcl", false, "1.0", "1.1"},
                         TScriptedLib{"vendor", true, "", ""}, TScriptedLib{"fmx", false, "2.0", "2.0.1"},
                         TScriptedLib{"data", false, "3.0", "3.0"}};
        FInstall.PlaceSbom("vendor");
    }

    // The slash binds tighter than the plus, so the path is joined first and then appended to the
    // text.
    std::string CatalogLine() const { return "Info||Catalog: " + FDir / "source/catalog.json"; }

    // The order of these members matters: the scripted core needs the folder's path, and the
    // commands need the view and a core that points into FInstall. Being last, FCommands is also
    // destroyed first.
    Testing::TTempDir FDir;
    Testing::TScriptedCore FInstall{FDir.Path()};
    Testing::TRecordingView FView;
    TMainCommands FCommands{FView, FInstall.Core()};
};

TEST_F(ScanCommand, VerboseScanLogsCatalogConflictsAndSummaryInOrder)
{
    FView.Root = "  " + FDir.Path() + "  ";
    EXPECT_EQ(FCommands.Scan(), TCommandOutcome::coOk);
    // Neither rtl, which has no version.txt, nor data, whose versions agree, gets a warning.
    EXPECT_EQ(
        FView.Lines(),
        (Lines{CatalogLine(), "Warning|vcl|version.txt (1.0) differs from BPL file version (1.1) - using version.txt",
               "Warning|fmx|version.txt (2.0) differs from BPL file version (2.0.1) - using version.txt",
               "OK||Scan complete: 5 folders, 1 with SBOM, 1 external vendor."}));
    EXPECT_EQ(FView.StoredRoots, Lines{FDir.Path()}) << "the root is stored trimmed";
    EXPECT_EQ(FView.Events[0], "busy on");
    EXPECT_EQ(FView.Events[1], "busy off");
    EXPECT_EQ(FView.Events[3], "refresh 5");
    EXPECT_EQ(FView.RootText(), "  " + FDir.Path() + "  ");
}

TEST_F(ScanCommand, OutdatedSbomsAreWarnedOfAfterTheSummaryWithTheirFirstReason)
{
    FInstall.PlaceSbom("rtl");
    FInstall.PlaceSbom("data");
    // Of the two reasons only the first is logged. The lines follow the catalog, so rtl comes
    // before data although it is set second.
    FInstall.Outdated["data"] = {"version: 2.9 -> 3.0", "dependency added: pkg:radstudio/rtl@29.0"};
    FInstall.Outdated["rtl"] = {"cannot read: Permission denied"};
    // The scripted check skips external libraries, so this entry has no effect even though vendor
    // has an SBOM.
    FInstall.Outdated["vendor"] = {"version: 1 -> 2"};
    EXPECT_EQ(FCommands.Scan(), TCommandOutcome::coOk) << "the status stays as it was";
    const Lines lines = FView.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "OK||Scan complete: 5 folders, 3 with SBOM, 1 external vendor.");
    EXPECT_EQ(lines[4], "Warning|rtl|SBOM outdated: cannot read: Permission denied");
    EXPECT_EQ(lines[5], "Warning|data|SBOM outdated: version: 2.9 -> 3.0") << "external libraries are not compared";
    EXPECT_EQ(FCommands.SbomChecks().size(), 5u);
    EXPECT_EQ(FView.Grid->Row(4).Status, "SBOM outdated");

    FView.Forget();
    EXPECT_EQ(FCommands.RunScan(false), TCommandOutcome::coOk);
    EXPECT_TRUE(FView.Lines().empty()) << "a silent scan stays silent";

    // A failed scan leaves an empty catalog, and results from the scan before must not remain
    // beside it.
    FInstall.ScanFailure = [] { throw Exception("gone"); };
    FCommands.RunScan(false);
    EXPECT_TRUE(FCommands.SbomChecks().empty());
}

TEST_F(ScanCommand, SilentScanWritesNothing)
{
    EXPECT_EQ(FCommands.RunScan(false), TCommandOutcome::coOk);
    // After a successful scan the busy state ends before the root is stored and the grid refilled.
    // After a failed one, as tested below, it lasts until the error has been reported.
    EXPECT_EQ(FView.Events, (Lines{"busy on", "busy off", "root " + FDir.Path(), "refresh 5"}));
    EXPECT_EQ(FCommands.Catalog().Count(), 5u);
}

TEST_F(ScanCommand, ExternalLibraryWithSbomCountsTwice)
{
    FInstall.Libs = {TScriptedLib{"vendor", true, "", ""}};
    FCommands.Scan();
    // One library adds to both counts, so the two numbers need not sum up to the number of
    // folders.
    EXPECT_EQ(FView.Lines().back(), "OK||Scan complete: 1 folders, 1 with SBOM, 1 external vendor.");
}

TEST_F(ScanCommand, EmptySourceFolderGivesZeroSummaryAtOk)
{
    FInstall.Libs.clear();
    EXPECT_EQ(FCommands.Scan(), TCommandOutcome::coOk);
    EXPECT_EQ(FView.Lines(), (Lines{CatalogLine(), "OK||Scan complete: 0 folders, 0 with SBOM, 0 external vendor."}));
}

TEST_F(ScanCommand, MissingCatalogIsLoggedAndShownInTheBoxWhileBusy)
{
    const std::string message = "No catalog.json found. Expected at:\r\n  /a/catalog.json\r\n  /b/catalog.json";
    // A good scan first fills the grid, so that the refill with 0 rows below shows that the
    // failure emptied it.
    FCommands.Scan();
    FView.Forget();
    FInstall.ScanFailure = [&] { throw ECatalogNotFound(message); };
    EXPECT_EQ(FCommands.Scan(), TCommandOutcome::coFailed);
    EXPECT_EQ(FView.Events,
              (Lines{"busy on", "refresh 0", "log Error||Scan failed: " + message, "warning " + message, "busy off"}));
    EXPECT_TRUE(FView.StoredRoots.empty());
}

TEST_F(ScanCommand, OtherFailuresAreLoggedWithoutBox)
{
    FInstall.ScanFailure = [&] { throw EDirectoryNotFound("Source directory not found: /x/source"); };
    // Silence covers only success: the error is logged although the scan was not asked to be
    // verbose.
    EXPECT_EQ(FCommands.RunScan(false), TCommandOutcome::coFailed);
    EXPECT_EQ(FView.Events, (Lines{"busy on", "refresh 0",
                                   "log Error||Scan failed: Source directory not found: /x/source", "busy off"}));
    FView.Forget();
    // An exception from the standard library must be caught and logged in the same way as the
    // platform's own.
    FInstall.ScanFailure = [] { throw std::runtime_error("out of luck"); };
    FCommands.RunScan(true);
    EXPECT_EQ(FView.Lines(), Lines{"Error||Scan failed: out of luck"});
}

TEST_F(ScanCommand, BlankRootOnlyWarns)
{
    for (const std::string root : {"", "   ", " \t\r\n "}) {
        // The events are compared as a whole, so those of the previous root have to go first.
        FView.Forget();
        FView.Root = root;
        EXPECT_EQ(FCommands.RunScan(true), TCommandOutcome::coNotRun);
        EXPECT_EQ(FView.Events, Lines{"log Warning||Please enter the RAD Studio root directory first."});
    }
    // The check for a blank root comes before the core is called at all.
    EXPECT_EQ(FInstall.Scans, 0);
}

TEST_F(ScanCommand, RescanTicksEveryOwnRowAgain)
{
    FCommands.Scan();
    FView.Grid->SetAllSelected(false);
    FCommands.RunScan(false);
    // An external row has no tick at all, which is a third answer beside true and false.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(FView.Tick(i), FCommands.Catalog()[i].IsExternal() ? std::nullopt : std::optional<bool>(true));
}

}  // namespace
}  // namespace Ledgerwick
