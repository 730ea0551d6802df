/*
 * Checks how the tool tells outdated SBOMs from current and missing ones, and how it reports the
 * differences between two installations. The tests run commands on a sample installation built
 * anew for each test, then compare the log, the JSON report and the SBOM files on disk. Reading
 * the SBOMs before and after a run shows which folders it rewrote. The diff tests extend the same
 * fixture with a second installation made from an edited description. Steps within a test build on
 * the files that earlier steps left, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "tests/cli/CliRun.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "tests/fixtures/TextEdit.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::RunTool;
using Testing::SplitLines;

// Binary mode keeps CRLF line ends, which the replacements below look for and the byte comparisons
// count. A file that cannot be opened gives an empty text and no error.
std::string ReadText(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Testing::Replaced;

bool Has(const std::vector<std::string>& aLines, const std::string& aLine)
{
    return std::find(aLines.begin(), aLines.end(), aLine) != aLines.end();
}

// The one difference of the SBOM the sample comes with: left of the arrow is what the file says,
// right is what would be written now.
const char SoapReason[] = "description: (none) -> Embarcadero SOAP Run-Time";

/// The sample installation in a folder of its own, with an empty registry.
class CliOutdated : public ::testing::Test {
protected:
    // The installation goes into a subfolder, which leaves room for others, such as b and c of the
    // diff tests, beside it.
    void SetUp() override { FRoot = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir / "a"); }

    /// Every SBOM file of the installation by folder, with its bytes.
    std::map<std::string, std::string> Sboms() const
    {
        // A folder without an SBOM gets no entry. The map has one text per folder, so if a folder
        // held several SBOMs, the last one listed would stand for it.
        std::map<std::string, std::string> sboms;
        for (const auto& folder : ListDirectory(FRoot + "/source")) {
            if (!folder.IsDirectory)
                continue;
            for (const auto& file : ListDirectory(FRoot + "/source/" + folder.Name))
                if (EndsWith(AsciiLower(file.Name), ".cdx.json"))
                    sboms[folder.Name] = ReadText(FRoot + "/source/" + folder.Name + "/" + file.Name);
        }
        return sboms;
    }

    /// The folders whose SBOMs differ between two readings.
    static std::vector<std::string> Changed(const std::map<std::string, std::string>& aBefore,
                                            const std::map<std::string, std::string>& aAfter)
    {
        // Walks the later reading only: an SBOM that is new counts as changed, one that has
        // vanished goes unnoticed. Maps are sorted by folder, so the result has a fixed order
        // whatever the file system lists first.
        std::vector<std::string> changed;
        for (const auto& [folder, text] : aAfter) {
            const auto before = aBefore.find(folder);
            if (before == aBefore.end() || before->second != text)
                changed.push_back(folder);
        }
        return changed;
    }

    /// The scan's JSON report: folder to the library's object text of sbomOutdated and its first difference.
    std::map<std::string, std::string> OutdatedInJson() const
    {
        const auto run = RunTool({"scan", "--json", "--root", FRoot});
        EXPECT_EQ(run.Code, TExitCode::ecOk);
        const std::optional<TJsonDocument> report = ParseJson(run.Out);
        EXPECT_TRUE(report.has_value());
        std::map<std::string, std::string> outdated;
        // The check above records a failure but does not leave the function, and the ASSERT macros
        // cannot be used in one that returns a value. This return keeps the missing report from
        // being read.
        if (!report)
            return outdated;
        for (const TJsonValue& lib : report->Root().FindArray("libraries")->Elements()) {
            const TJsonValue* flag = lib.Find("sbomOutdated");
            const TJsonValue* differences = lib.FindArray("sbomDifferences");
            // The two members come together or not at all. A library that was not compared, for
            // want of an SBOM or because it is external, has neither and is left out of the map.
            EXPECT_EQ(flag == nullptr, differences == nullptr);
            if (flag == nullptr)
                continue;
            // The flag has to agree with the list: true exactly when there is at least one
            // difference, the first of which then becomes the map's value.
            EXPECT_EQ(flag->BoolValue(), !differences->Elements().empty());
            // The texts are copied into strings because the report they belong to is gone once
            // this function returns.
            outdated[std::string(lib.FindText("folder").value_or(""))] =
                flag->BoolValue() ? std::string(differences->Elements()[0].Text()) : "current";
        }
        return outdated;
    }

    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
    std::string FRoot;
};

// Goes through three states of one installation: as delivered, with only soap's SBOM and that one
// outdated; after a plain generate, which adds the missing ones but leaves soap alone; and after
// --update, which brings soap up to date.
TEST_F(CliOutdated, ScanShowsAndWarnsOfOutdatedSbomsAndCheckGatesOnThem)
{
    const auto scan = RunTool({"scan", "--root", FRoot});
    EXPECT_EQ(scan.Code, TExitCode::ecOk) << "the exit status without --check stays";
    const std::vector<std::string> lines = SplitLines(scan.Out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "[OK] Scan complete: 8 folders, 1 with SBOM, 1 external vendor.");
    EXPECT_EQ(lines[3], std::string("[Warning] soap: SBOM outdated: ") + SoapReason);
    // The search skips the log, so what it finds is soap's row in the table and not a log line.
    const auto soapRow = std::find_if(lines.begin() + 4, lines.end(),
                                      [](const std::string& aLine) { return aLine.starts_with("soap "); });
    ASSERT_NE(soapRow, lines.end()) << scan.Out;
    EXPECT_NE(soapRow->find("SBOM outdated"), std::string::npos) << *soapRow;
    EXPECT_EQ(OutdatedInJson(), (std::map<std::string, std::string>{{"soap", SoapReason}}))
        << "only libraries of their own with an SBOM are compared";
    EXPECT_EQ(RunTool({"scan", "--check", "--root", FRoot}).Code, TExitCode::ecFailed) << "SBOMs are missing";

    const auto generate = RunTool({"generate", "--root", FRoot});
    EXPECT_EQ(generate.Code, TExitCode::ecOk);
    const std::vector<std::string> written = SplitLines(generate.Out);
    const auto skipped = std::find_if(written.begin(), written.end(), [](const std::string& aLine) {
        return aLine.starts_with("[Info] soap: Skipped");
    });
    ASSERT_NE(skipped, written.end()) << generate.Out;
    // The warning is expected directly after the line that says soap was skipped, so there has to
    // be a next line to read.
    ASSERT_NE(skipped + 1, written.end());
    EXPECT_EQ(*(skipped + 1), std::string("[Warning] soap: SBOM outdated: ") + SoapReason);
    EXPECT_EQ(RunTool({"scan", "--check", "--root", FRoot}).Code, TExitCode::ecFailed) << "soap is outdated";

    // Taken after the plain generate, so that the SBOMs it added are part of the reference and
    // only what --update does shows up as changed.
    const auto before = Sboms();
    const auto update = RunTool({"generate", "--update", "--root", FRoot});
    EXPECT_EQ(update.Code, TExitCode::ecOk) << update.Out;
    EXPECT_EQ(Changed(before, Sboms()), std::vector<std::string>{"soap"});
    const auto check = RunTool({"scan", "--check", "--root", FRoot});
    EXPECT_EQ(check.Code, TExitCode::ecOk) << check.Out;
    EXPECT_EQ(check.Out.find("SBOM outdated"), std::string::npos);
    EXPECT_EQ(OutdatedInJson().at("soap"), "current");
}

TEST_F(CliOutdated, CheckSaysWhyInTheLastLineOfItsLog)
{
    // A stage first runs its Before command, if it has one, on what the earlier stages left, so
    // the stages cannot be reordered.
    struct TStage {
        std::vector<std::string> Before;
        TExitCode Code;
        std::string LastLine;
        /// The Status column's text of rtl and soap, which the JSON report gives as statusText.
        std::map<std::string, std::string> StatusTexts;
    };
    // The numbers follow from the sample's 8 folders: without the external Indy10 there are 7
    // libraries to cover. At first only soap has an SBOM, which leaves 6 missing and 1 outdated;
    // generate fills in the 6; --update renews soap, and all 7 are current.
    const TStage stages[] = {
        {{},
         TExitCode::ecFailed,
         "[Error] Check failed: 6 SBOMs missing, 1 outdated",
         {{"rtl", "SBOM missing"}, {"soap", "SBOM outdated"}, {"Indy10", "external vendor"}}},
        {{"generate"},
         TExitCode::ecFailed,
         "[Error] Check failed: 1 SBOM outdated",
         {{"rtl", "SBOM present"}, {"soap", "SBOM outdated"}, {"Indy10", "external vendor"}}},
        {{"generate", "--update"},
         TExitCode::ecOk,
         "[OK] Check passed: 7 SBOMs current",
         {{"rtl", "SBOM present"}, {"soap", "SBOM present"}, {"Indy10", "external vendor"}}},
    };
    for (const TStage& stage : stages) {
        SCOPED_TRACE(stage.LastLine);
        if (!stage.Before.empty()) {
            std::vector<std::string> args = stage.Before;
            args.insert(args.end(), {"--root", FRoot});
            ASSERT_EQ(RunTool(args).Code, TExitCode::ecOk);
        }
        const auto check = RunTool({"scan", "--check", "--root", FRoot});
        EXPECT_EQ(check.Code, stage.Code);
        // The log, then a blank line and the library table, as without --check.
        const std::vector<std::string> lines = SplitLines(check.Out);
        const auto blank = std::find(lines.begin(), lines.end(), "");
        ASSERT_NE(blank, lines.end()) << check.Out;
        // With a blank line at the very start there would be no log line before it to compare.
        ASSERT_NE(blank, lines.begin());
        EXPECT_EQ(*(blank - 1), stage.LastLine) << check.Out;
        EXPECT_TRUE((blank + 1)->starts_with("Folder ")) << check.Out;

        const auto json = RunTool({"scan", "--check", "--json", "--root", FRoot});
        EXPECT_EQ(json.Code, stage.Code);
        const std::optional<TJsonDocument> report = ParseJson(json.Out);
        ASSERT_TRUE(report) << json.Out;
        const auto& log = report->Root().FindArray("log")->Elements();
        ASSERT_FALSE(log.empty());
        // Puts level and message together in the form of the text log, so one expected string
        // serves both outputs.
        EXPECT_EQ("[" + std::string(log.back().FindText("level").value_or("")) + "] " +
                      std::string(log.back().FindText("message").value_or("")),
                  stage.LastLine);
        std::map<std::string, std::string> statusTexts;
        for (const TJsonValue& lib : report->Root().FindArray("libraries")->Elements()) {
            const std::string folder(lib.FindText("folder").value_or(""));
            // Only the folders the stage names are collected; the others would be entries that the
            // expected map does not have.
            if (stage.StatusTexts.contains(folder))
                statusTexts[folder] = lib.FindText("statusText").value_or("(none)");
        }
        EXPECT_EQ(statusTexts, stage.StatusTexts);
    }
}

// Starts with every SBOM current, makes two of them outdated by one change and then updates them
// one at a time, to show that each run touches only what is both outdated and named.
TEST_F(CliOutdated, UpdateRewritesExactlyTheOutdatedSbomsOfTheNamedLibraries)
{
    ASSERT_EQ(RunTool({"generate", "--overwrite", "--root", FRoot}).Code, TExitCode::ecOk);
    // One file outdates two SBOMs: vcl's own version changes, and data refers to vcl by a package
    // URL that contains the version.
    std::ofstream(FRoot + "/source/vcl/version.txt") << "9.9\n";
    const auto outdated = OutdatedInJson();
    EXPECT_EQ(outdated.at("vcl"), "version: 37.0.57242.3601 -> 9.9");
    EXPECT_EQ(outdated.at("data"),
              "dependency changed: pkg:radstudio/delphi/vcl@37.0.57242.3601 -> pkg:radstudio/delphi/vcl@9.9");
    EXPECT_EQ(outdated.at("rtl"), "current");

    auto before = Sboms();
    // Both vcl and data are outdated at this point, but neither is named, and the library that is
    // named is current, so nothing may be written.
    EXPECT_EQ(RunTool({"generate", "--update", "--library", "RTL", "--root", FRoot}).Code, TExitCode::ecOk);
    EXPECT_TRUE(Changed(before, Sboms()).empty()) << "a current SBOM stays byte for byte";
    EXPECT_EQ(RunTool({"generate", "--update", "--library", "vcl", "--root", FRoot}).Code, TExitCode::ecOk);
    // The outdated SBOM of data stays behind, since --library limits the update to vcl and does
    // not pull in the libraries that depend on it.
    EXPECT_EQ(Changed(before, Sboms()), std::vector<std::string>{"vcl"});

    before = Sboms();
    EXPECT_EQ(RunTool({"generate", "--update", "--root", FRoot}).Code, TExitCode::ecOk);
    EXPECT_EQ(Changed(before, Sboms()), std::vector<std::string>{"data"});
    EXPECT_EQ(RunTool({"scan", "--check", "--root", FRoot}).Code, TExitCode::ecOk);

    before = Sboms();
    // The 7 are the 8 folders without the external one. All were current, yet their bytes change,
    // because each writing gives an SBOM a new serial number and timestamp.
    EXPECT_EQ(RunTool({"generate", "--update", "--overwrite", "--root", FRoot}).Code, TExitCode::ecOk);
    EXPECT_EQ(Changed(before, Sboms()).size(), 7u) << "overwriting wins: every SBOM of our own is new";
}

// Adds members by hand to two SBOMs and follows them through three runs: the tool has to name what
// a rewrite loses, once, and only for the SBOM it rewrites.
TEST_F(CliOutdated, RewritesNameTheHandAddedMembersTheyDrop)
{
    ASSERT_EQ(RunTool({"generate", "--overwrite", "--root", FRoot}).Code, TExitCode::ecOk);
    const std::string rtl = Testing::SbomPath(FRoot, "rtl");
    const std::string vcl = Testing::SbomPath(FRoot, "vcl");
    // The patterns contain the CRLF line ends the tool writes, so they match only because the file
    // was read in binary mode.
    const std::string rtlText = Replaced(ReadText(rtl), "{\r\n  \"bomFormat\"", "{\"annotations\": [], \"bomFormat\"");
    // The new property goes in front of the others, which is why the expected warning calls it
    // metadata/properties[0].
    const std::string vclText = Replaced(ReadText(vcl), "\"properties\": [\r\n",
                                         "\"properties\": [{\"name\": \"corp:owner\", \"value\": \"me\"},");
    // Binary again: text mode on Windows would turn the line feed of each CRLF into another CRLF.
    std::ofstream(rtl, std::ios::binary) << rtlText;
    std::ofstream(vcl, std::ios::binary) << vclText;
    // Makes vcl outdated, without which --update would pass it by. The SBOM of data becomes
    // outdated as well and is rewritten, but it has no added members and so gives no warning.
    std::ofstream(FRoot + "/source/vcl/version.txt") << "9.9\n";

    struct TStep {
        std::vector<std::string> Options;
        /// The warnings of the run, each right after its library's result line.
        std::vector<std::string> Warnings;
    };
    // Each step works on what the one before it left. The last one rewrites everything and expects
    // no warning, since the first two runs have already dropped both additions.
    const TStep steps[] = {
        // Members added by hand do not make an SBOM outdated, so --update leaves rtl as it is.
        {{"--update"},
         {"[Warning] vcl: Rewritten without the members the writer never writes: metadata/properties[0]"}},
        {{"--overwrite", "--library", "rtl"},
         {"[Warning] rtl: Rewritten without the members the writer never writes: annotations"}},
        {{"--overwrite"}, {}},
    };
    for (const TStep& step : steps) {
        std::vector<std::string> args = {"generate", "--root", FRoot};
        args.insert(args.end(), step.Options.begin(), step.Options.end());
        const auto run = RunTool(args);
        SCOPED_TRACE(run.Out);
        EXPECT_EQ(run.Code, TExitCode::ecOk);
        const std::vector<std::string> lines = SplitLines(run.Out);
        std::vector<std::string> warnings;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Passes over other warnings; only those about dropped members are collected and
            // compared.
            if (!lines[i].starts_with("[Warning] ") || lines[i].find(": Rewritten without ") == std::string::npos)
                continue;
            warnings.push_back(lines[i]);
            ASSERT_GT(i, 0u);
            // "[Warning] " has 10 characters. In "[Warning] vcl: ..." the colon is at 13, so 3
            // characters from position 10 give "vcl".
            const std::string folder = lines[i].substr(10, lines[i].find(':') - 10);
            EXPECT_TRUE(lines[i - 1].starts_with("[OK] " + folder + ": Created and validated: ")) << lines[i - 1];
        }
        EXPECT_EQ(warnings, step.Warnings);
    }
}

// The counterpart to an outdated SBOM: all are current at first and the check passes, then the one
// of vcl is deleted, which alone has to make it fail.
TEST_F(CliOutdated, CheckFailsForAMissingSbomWhenNoneIsOutdated)
{
    ASSERT_EQ(RunTool({"generate", "--overwrite", "--root", FRoot}).Code, TExitCode::ecOk);
    ASSERT_EQ(RunTool({"scan", "--check", "--root", FRoot}).Code, TExitCode::ecOk);
    for (const auto& file : ListDirectory(FRoot + "/source/vcl"))
        if (EndsWith(AsciiLower(file.Name), ".cdx.json"))
            std::filesystem::remove(FRoot + "/source/vcl/" + file.Name);
    const auto check = RunTool({"scan", "--check", "--root", FRoot});
    EXPECT_EQ(check.Code, TExitCode::ecFailed) << check.Out;
    EXPECT_EQ(check.Out.find("SBOM outdated"), std::string::npos) << check.Out;
    // The report has no entry for vcl now, as there is nothing to compare. That data is still
    // current shows that its reference to vcl is checked against the installation and not against
    // vcl's SBOM.
    for (const auto& [folder, outdated] : OutdatedInJson())
        EXPECT_EQ(outdated, "current") << folder;
}

/// The sample as it was (a) and after an update (b): the folder Sample Tools gone, vcl at version 9.9 and xml
/// importing vcl.
class CliDiff : public CliOutdated {
protected:
    // The edits match the sample description to the letter, line breaks and indentation included,
    // so reformatting that file breaks them. The first one also takes the comma in front of the
    // entry, which keeps the list valid JSON.
    void SetUp() override
    {
        CliOutdated::SetUp();
        std::string description = ReadText(Testing::SampleDescriptionPath());
        description = Replaced(description, ",\n    { \"name\": \"Sample Tools\" }", "");
        description = Replaced(description, "{ \"name\": \"vcl\" }",
                               "{ \"name\": \"vcl\", \"files\": { \"version.txt\": \"9.9\" } }");
        description = Replaced(description, "\"Embarcadero XML Run-Time\",\n      \"imports\": [\"rtl370.bpl\"]",
                               "\"Embarcadero XML Run-Time\",\n      \"imports\": [\"rtl370.bpl\", \"vcl370.bpl\"]");
        std::ofstream(FDir / "b.json", std::ios::binary) << description;
        FNewRoot = Testing::BuildSampleInstallation(FDir / "b.json", FDir / "b");
    }

    std::string FNewRoot;
};

// Compares the two installations in both directions as text, then as JSON by either way of asking
// for it, then as Markdown. Any difference gives the exit code for failure, though the report
// itself was made without trouble.
TEST_F(CliDiff, ListsTheLibrariesRemovedAndChangedInEachForm)
{
    // Changes come in the order the newer installation's folders are listed, which the file system decides.
    const auto text = RunTool({"diff", FRoot, FNewRoot});
    EXPECT_EQ(text.Code, TExitCode::ecFailed);
    std::vector<std::string> lines = SplitLines(text.Out);
    ASSERT_EQ(lines.size(), 4u) << text.Out;
    // Sorts just the two lines in the middle, which may come in either order. The removal stays
    // first and the totals last, so their places are still checked. The size check above makes
    // sure these lines exist.
    std::sort(lines.begin() + 1, lines.end() - 1);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Removed: Sample Tools (Delphi Sample Tools, 37.0.57242.3601)",
                         "Changed: vcl: version: 37.0.57242.3601 -> 9.9",
                         "Changed: xml: dependency added: vcl",
                         "0 added, 1 removed, 2 changed.",
                     }));
    // Swapping the roots mirrors the report: what was removed is added, and old and new values
    // change places.
    const auto back = RunTool({"diff", FNewRoot, FRoot});
    EXPECT_EQ(back.Code, TExitCode::ecFailed);
    lines = SplitLines(back.Out);
    ASSERT_EQ(lines.size(), 4u) << back.Out;
    std::sort(lines.begin() + 1, lines.end() - 1);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Added: Sample Tools (Delphi Sample Tools, 37.0.57242.3601)",
                         "Changed: vcl: version: 9.9 -> 37.0.57242.3601",
                         "Changed: xml: dependency removed: vcl",
                         "1 added, 0 removed, 2 changed.",
                     }));

    // The two forms of the command must give the same report; the second also shows that options
    // may follow the roots.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"diff", "--json", FRoot, FNewRoot},
          std::vector<std::string>{"diff", FRoot, FNewRoot, "--format", "json"}}) {
        const auto json = RunTool(args);
        EXPECT_EQ(json.Code, TExitCode::ecFailed);
        const std::optional<TJsonDocument> report = ParseJson(json.Out);
        ASSERT_TRUE(report.has_value()) << json.Out;
        const TJsonValue& root = report->Root();
        EXPECT_EQ(root.FindText("oldRoot"), FRoot);
        EXPECT_EQ(root.FindText("newRoot"), FNewRoot);
        EXPECT_TRUE(root.FindArray("added")->Elements().empty());
        ASSERT_EQ(root.FindArray("removed")->Elements().size(), 1u);
        EXPECT_EQ(root.FindArray("removed")->Elements()[0].FindText("folder"), "Sample Tools");
        // Folder to its changes, each as field|old|new. A value of old that is absent or not a
        // text would read "null", so the "dependency||vcl" expected below says that an added
        // dependency has an empty text there.
        std::map<std::string, std::vector<std::string>> changes;
        for (const TJsonValue& lib : root.FindArray("changed")->Elements())
            for (const TJsonValue& change : lib.FindArray("changes")->Elements())
                changes[std::string(*lib.FindText("folder"))].push_back(
                    std::string(*change.FindText("field")) + "|" +
                    std::string(change.FindText("old").value_or("null")) + "|" + std::string(*change.FindText("new")));
        EXPECT_EQ(changes, (std::map<std::string, std::vector<std::string>>{{"vcl", {"version|37.0.57242.3601|9.9"}},
                                                                            {"xml", {"dependency||vcl"}}}));
        EXPECT_TRUE(root.FindArray("changed")->Elements()[0].FindArray("changes")->Elements()[0].Find("old") !=
                    nullptr);
    }

    // Rows are looked up one by one, so their order does not matter and no sorting is needed. The
    // empty old value of the added dependency shows as an empty cell.
    const auto markdown = RunTool({"diff", "--format", "markdown", FRoot, FNewRoot});
    EXPECT_EQ(markdown.Code, TExitCode::ecFailed);
    lines = SplitLines(markdown.Out);
    EXPECT_FALSE(Has(lines, "## Added")) << "an empty kind has no table";
    EXPECT_TRUE(Has(lines, "## Removed"));
    EXPECT_TRUE(Has(lines, "| Folder | Library | Version | Personality | External |"));
    EXPECT_TRUE(Has(lines, "| Sample Tools | Delphi Sample Tools | 37.0.57242.3601 | delphi | no |"));
    EXPECT_TRUE(Has(lines, "## Changed"));
    EXPECT_TRUE(Has(lines, "| vcl | version | 37.0.57242.3601 | 9.9 |"));
    EXPECT_TRUE(Has(lines, "| xml | dependency |  | vcl |"));
}

TEST_F(CliDiff, AnInstallationMatchesItselfAndFoldersInAnyLetterCase)
{
    const auto same = RunTool({"diff", FRoot, FRoot});
    EXPECT_EQ(same.Code, TExitCode::ecOk);
    EXPECT_EQ(same.Out, "0 added, 0 removed, 0 changed.\n");

    std::string description = ReadText(Testing::SampleDescriptionPath());
    // Only the letter case of the folder's name changes. Matched by exact name, it would count as
    // one library removed and another added.
    description = Replaced(description, "{ \"name\": \"vcl\" }", "{ \"name\": \"VCL\" }");
    std::ofstream(FDir / "c.json", std::ios::binary) << description;
    const std::string renamed = Testing::BuildSampleInstallation(FDir / "c.json", FDir / "c");
    // The exit code is enough here, since any difference would have made it ecFailed.
    EXPECT_EQ(RunTool({"diff", "--json", FRoot, renamed}).Code, TExitCode::ecOk);
}

TEST_F(CliDiff, TheVersionOfOneLibraryAloneIsADifference)
{
    std::string description = ReadText(Testing::SampleDescriptionPath());
    description = Replaced(description, "{ \"name\": \"vcl\" }",
                           "{ \"name\": \"vcl\", \"files\": { \"version.txt\": \"9.9\" } }");
    std::ofstream(FDir / "c.json", std::ios::binary) << description;
    const std::string moved = Testing::BuildSampleInstallation(FDir / "c.json", FDir / "c");
    // The exit code must not depend on the format of the report.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"diff", FRoot, moved}, std::vector<std::string>{"diff", "--json", FRoot, moved},
          std::vector<std::string>{"diff", "--format", "markdown", FRoot, moved}}) {
        const auto run = RunTool(args);
        EXPECT_EQ(run.Code, TExitCode::ecFailed) << run.Out;
    }
    // Only vcl is listed, although data depends on it: a new version of a dependency outdates the
    // SBOM of data, but here it does not count as a change of data itself.
    EXPECT_EQ(RunTool({"diff", FRoot, moved}).Out,
              "Changed: vcl: version: 37.0.57242.3601 -> 9.9\n0 added, 0 removed, 1 changed.\n");
}

// Keeps the two outcomes of diff apart for scripts: differences found give ecFailed, a comparison
// that could not be made gives ecUsage, with the reason on the error stream only.
TEST_F(CliDiff, AWrongCommandLineOrARootThatCannotBeScannedExitsWithTwo)
{
    const auto gone = RunTool({"diff", FRoot, FDir / "nowhere"});
    EXPECT_EQ(gone.Code, TExitCode::ecUsage);
    EXPECT_TRUE(gone.Out.empty());
    EXPECT_NE(gone.Err.find("Source directory not found"), std::string::npos) << gone.Err;
    // In turn: the second root is missing, --json contradicts --format text, sarif is not a format
    // that diff offers, and the first root is empty.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"diff", FRoot},
          std::vector<std::string>{"diff", "--json", "--format", "text", FRoot, FRoot},
          std::vector<std::string>{"diff", "--format", "sarif", FRoot, FRoot},
          std::vector<std::string>{"diff", "", FRoot}}) {
        const auto run = RunTool(args);
        EXPECT_EQ(run.Code, TExitCode::ecUsage) << run.Err;
        // Nothing may reach the output, where a caller could take it for the start of a report.
        EXPECT_TRUE(run.Out.empty());
    }
}

}  // namespace
}  // namespace Ledgerwick
