/*
 * Runs the tool's app and installation commands on a sample installation and checks exit status,
 * log text, JSON report and written SBOM. SetUp builds the installation and writes its anchor
 * SBOMs through the generate command, so a fixture test starts with current anchors and removes
 * one itself where it needs a gap. The app and installation runs write to FOutput in the test's
 * own folder, and whether that file exists tells if an SBOM was written. The last test calls the
 * default-name function alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/SbomCommands.h"
#include "platform/FileSystem.h"
#include "platform/ProcessToken.h"
#include "tests/cli/CliRun.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::TTempDir;

/// The sample installation with its anchor SBOMs written.
class CliSbom : public ::testing::Test {
protected:
    void SetUp() override
    {
        FRoot = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir.Path());
        // A failed generate is fatal, and GoogleTest then skips the test body, which would
        // otherwise fail over missing anchors. The out folder is made before a run has to write to
        // it.
        ASSERT_EQ(Testing::RunTool({"generate", "--overwrite", "--root", FRoot}).Code, TExitCode::ecOk);
        FDir.MakeDir("out");
    }

    // Joins the path without a look at the disk, so it also serves for a program that is not
    // there.
    std::string Program(const std::string& aName) const { return FDir / ("Programs/" + aName); }
    bool Has(const std::string& aText, const std::string& aPart) const
    {
        return aText.find(aPart) != std::string::npos;
    }

    TTempDir FDir;
    Testing::TTestRegistry FRegistry;
    std::string FRoot;
    // Initialised from FDir, so it must stay declared after it. FRoot is empty until SetUp.
    std::string FOutput = FDir / "out/app.cdx.json";
};

// Each case must fail with its message and leave no file. In the second a good program comes
// before the text file, so one bad input is enough to stop the whole SBOM.
TEST_F(CliSbom, ABadInputOrAMissingAnchorUnderRequireAnchorsWritesNothingAndExitsWithOne)
{
    const std::string text = FDir.Write("Programs/notes.txt", "not a program");
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {"a file that does not exist", {Program("missing.exe")}, Program("missing.exe")},
        {"a file that is no PE image",
         {Program("PackagedDemo.exe"), text},
         "[Error] Not a Windows program, DLL or package (no PE32 or PE32+ image): " + text},
        {"an anchor missing",
         {"--require-anchors", Program("PackagedDemo.exe")},
         "[Error] SBOM not written - 1 libraries have no current anchor SBOM, and --require-anchors asks for every "
         "one"},
    };
    // Leaves rtl without an anchor for the last case and for the run after the loop, where the
    // same gap is only a warning.
    std::filesystem::remove(Testing::FsPath(FRoot + "/source/rtl/rtl.CDX.json"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = {"app", "--root", FRoot, "--output", FOutput};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Testing::TCliResult run = Testing::RunTool(args);
        EXPECT_EQ(run.Code, TExitCode::ecFailed);
        EXPECT_TRUE(Has(run.Out, c.Message)) << run.Out;
        // Holds only while no run has succeeded, as the cases share FOutput; the successful run
        // therefore has to come after the loop.
        EXPECT_FALSE(FileExists(FOutput));
    }
    // Without the option the missing anchor is a warning, and the SBOM is written.
    const Testing::TCliResult run =
        Testing::RunTool({"app", "--root", FRoot, "--output", FOutput, Program("PackagedDemo.exe")});
    EXPECT_EQ(run.Code, TExitCode::ecOk);
    EXPECT_TRUE(Has(run.Out, "[Warning] rtl: No BOM-Link - no anchor SBOM")) << run.Out;
    EXPECT_TRUE(FileExists(FOutput));
}

TEST_F(CliSbom, RequireAnchorsPassesWhenEveryAnchorIsCurrent)
{
    const Testing::TCliResult run =
        Testing::RunTool({"app", "--root", FRoot, "--output", FOutput, "--require-anchors", Program("StaticDemo.exe")});
    EXPECT_EQ(run.Code, TExitCode::ecOk) << run.Out;
    // Compares the whole output, so an extra warning would fail it too. The 4 and the 2 are the
    // counts of libraries and unmatched units that the JSON test finds for StaticDemo.
    EXPECT_EQ(Testing::SplitLines(run.Out),
              std::vector<std::string>{"[OK] Application SBOM written: " + FOutput +
                                       " (4 RAD Studio libraries; units of no library: 2)"});
}

TEST_F(CliSbom, TheJsonReportShowsWhatEachFileContains)
{
    const Testing::TCliResult run = Testing::RunTool({"app", "--json", "--root", FRoot, "--output", FOutput,
                                                      Program("PackagedDemo.exe"), Program("StaticDemo.exe")});
    EXPECT_EQ(run.Code, TExitCode::ecOk);
    // With --json the log travels inside the report, so the output must parse as one document with
    // no log lines around it.
    const auto report = ParseJson(run.Out);
    ASSERT_TRUE(report) << run.Out;
    EXPECT_EQ(report->Root().FindText("output"), FOutput);
    const auto programs = report->Root().Find("programs")->Elements();
    ASSERT_EQ(programs.size(), 2u);
    const auto texts = [](const TJsonValue& aArray) {
        std::vector<std::string> result;
        for (const TJsonValue& element : aArray.Elements())
            result.emplace_back(element.Text());
        return result;
    };
    // Required and imported packages form one list: vcl370 and vcl370.bpl count once, under the
    // file name, while rtl keeps its name without an extension.
    EXPECT_EQ(texts(*programs[0].Find("packages")), (std::vector<std::string>{"vcl370.bpl", "rtl"}))
        << "vcl370, required, is the vcl370.bpl imported";
    EXPECT_EQ(texts(*programs[0].Find("units")), std::vector<std::string>{"PackagedDemo.MainForm"});
    EXPECT_EQ(texts(*programs[1].Find("unmatchedUnits")),
              (std::vector<std::string>{"StaticDemo.Main", "StaticDemo.Data"}));
    const auto libraries = programs[1].Find("libraries")->Elements();
    ASSERT_EQ(libraries.size(), 4u);
    EXPECT_EQ(libraries[3].FindText("folder"), "data");
    EXPECT_EQ(libraries[3].FindText("linkage"), "static");
    EXPECT_EQ(libraries[3].FindText("bom-ref"), "pkg:radstudio/data@37.0.57242.3601");
    const auto log = report->Root().Find("log")->Elements();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].FindText("level"), "OK");
}

TEST_F(CliSbom, TheInstallationSbomIsWrittenWhereAsked)
{
    const Testing::TCliResult run = Testing::RunTool({"installation", "--root", FRoot, "--output", FOutput});
    EXPECT_EQ(run.Code, TExitCode::ecOk) << run.Out;
    EXPECT_EQ(Testing::SplitLines(run.Out),
              std::vector<std::string>{"[OK] Installation SBOM written: " + FOutput + " (8 libraries)"});
    // The message alone does not prove what was written, so the file is read back and its subject
    // checked.
    const auto document = ParseJson(Testing::ReadAll(FOutput));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Root().Find("metadata")->Find("component")->FindText("name"), "RAD Studio 37.0");
}

#ifndef _WIN32
// Plants in source/data a link to a folder that holds StaticDemo.Main.pas. Were the link followed,
// that unit could be taken for one of the data library; it must still be the first of two
// unmatched units, as it is without the link.
TEST_F(CliSbom, RunAsRootTheSearchForUnitSourcesFollowsNoLinkOutOfTheInstallation)
{
    if (!ProcessIsElevated())
        GTEST_SKIP() << "needs administrator rights";
    FDir.Write("elsewhere/StaticDemo.Main.pas", "unit;\r\n");
    Testing::PlantLink(FDir / "elsewhere", FRoot + "/source/data/planted");
    const Testing::TCliResult run =
        Testing::RunTool({"app", "--json", "--root", FRoot, "--output", FOutput, Program("StaticDemo.exe")});
    EXPECT_EQ(run.Code, TExitCode::ecOk);
    const auto report = ParseJson(run.Out);
    ASSERT_TRUE(report) << run.Out;
    const TJsonValue& unmatched = *report->Root().Find("programs")->Elements()[0].Find("unmatchedUnits");
    ASSERT_EQ(unmatched.Elements().size(), 2u);
    EXPECT_EQ(unmatched.Elements()[0].Text(), "StaticDemo.Main");
}
#endif

// Folders are dropped and only the last extension is replaced: my.package.bpl gives
// my.package.cdx.json. A name whose only dot comes first has no extension, so .hidden is kept
// whole.
TEST(CliSbomNames, TheDefaultApplicationSbomTakesTheFirstFilesNameInTheCurrentFolder)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"build/Win32/Release/App.exe", "App.cdx.json"},
        {"Tool", "Tool.cdx.json"},
        {"lib/my.package.bpl", "my.package.cdx.json"},
        {".hidden", ".hidden.cdx.json"},
    };
    for (const auto& [program, name] : cases)
        EXPECT_EQ(DefaultApplicationSbomName(Testing::Native(program)), name) << program;
}

}  // namespace
}  // namespace Ledgerwick
