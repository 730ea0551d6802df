/*
 * Runs the command line tool with lists of arguments and checks what a user or script would
 * notice: the exit code, the two output streams and the files left on disk. Each test gets a newly
 * built installation, because the test framework constructs the fixture again for each one, so a
 * test may write SBOMs or registry values without touching the next. Text output is split into
 * lines and compared with whole messages, while JSON output is parsed back and walked by member
 * name. Tests of validation first call generate where they need a valid SBOM to exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "cli/App.h"
#include "platform/FileSystem.h"
#include "platform/ProcessToken.h"
#include "tests/cli/CliRun.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::TTempDir;

using TRun = Testing::TCliResult;

// Keeps the order in which the object lists its members, so comparing the result with a vector
// checks the order of the members as well as their presence.
std::vector<std::string> Names(const TJsonValue& aObject)
{
    std::vector<std::string> names;
    for (const TJsonMember& member : aObject.Members())
        names.emplace_back(member.Name());
    return names;
}

// Collects the text of each element in order, which lets a JSON array of strings be compared with
// a plain vector in one step.
std::vector<std::string> Texts(const TJsonValue& aArray)
{
    std::vector<std::string> texts;
    for (const TJsonValue& element : aArray.Elements())
        texts.emplace_back(element.Text());
    return texts;
}

// A message as the text form writes it, with CR and LF written as \r and \n.
std::string EscapedLineBreaks(const std::string& aText)
{
    std::string escaped;
    // The inner choice yields a std::string, so both literals are converted to one as well. The
    // text "a\r\nb" becomes a, backslash, r, backslash, n, b, all on one line.
    for (const char c : aText)
        escaped += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return escaped;
}

/// An installation below a temporary folder: rtl (version.txt 1.0, package 37.0.0.1: a conflict), vcl (package
/// importing rtl) and the external Vendor, with an empty registry so that neither settings nor a detected
/// installation play a part unless a test adds them.
class Cli : public ::testing::Test {
protected:
    // Runs before each test body, after the members below are constructed, so FRoot already names
    // a path inside the temporary folder. The counts that the tests expect, such as 3 folders and
    // 1 external vendor, come from what is set up here; another library would change many expected
    // lines.
    void SetUp() override
    {
        // The three entries differ on purpose: rtl and vcl have a prefix and a personality, while
        // Vendor has neither but is external and carries a note. The tests read these values back
        // from the JSON report.
        FDir.Write("Studio/37.0/source/catalog.json", R"({"libraries": [
            {"folder": "rtl", "display": "Run-time library", "bplPrefix": "rtl", "personality": "both"},
            {"folder": "vcl", "display": "VCL", "bplPrefix": "vcl", "personality": "delphi"},
            {"folder": "Vendor", "display": "Vendor kit", "external": true, "note": "from a vendor"}]})");
        FDir.Write("Studio/37.0/source/rtl/version.txt", "1.0\n");
        FDir.MakeDir("Studio/37.0/source/vcl");
        FDir.MakeDir("Studio/37.0/source/Vendor");
        Testing::TPeImage rtl;
        rtl.FileVersion = Testing::TVersionNumbers{37, 0, 0, 1};
        rtl.WriteFile(FRoot + "/bin/rtl370.bpl");
        Testing::TPeImage vcl;
        vcl.FileVersion = Testing::TVersionNumbers{37, 0, 0, 1};
        // One import belongs to a library of the catalog and one does not. The scan test expects
        // rtl as the only dependency, so kernel32.dll has to be dropped.
        vcl.Imports = {"rtl370.bpl", "kernel32.dll"};
        vcl.WriteFile(FRoot + "/bin/vcl370.bpl");
    }

    static TRun Run(const std::vector<std::string>& aArgs) { return Testing::RunTool(aArgs); }

    static std::vector<std::string> Lines(const std::string& aText) { return Testing::SplitLines(aText); }

    std::string Sbom(const std::string& aFolder) const { return Testing::SbomPath(FRoot, aFolder); }

    // Must stay declared before FRoot, whose initializer uses it: members are initialized in the
    // order of their declaration.
    TTempDir FDir;
    std::string FRoot = FDir / "Studio/37.0";
    Testing::TTestRegistry FRegistry;
};

TEST_F(Cli, UsageErrorsExitWithTwoAndWriteOnlyToTheErrorStream)
{
    // Each entry should fail on its arguments alone. Giving --library takes one name at a time, so
    // "vcl" after "rtl" is a stray argument, and the entry with "extra" uses a real root so that
    // nothing else is wrong with it. A bare scan has no root to fall back on, since the registry
    // is empty, and a root of only blanks counts as not given.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"scan", "--bogus"},
        {"--log-format", "xml", "scan", "--root", "x"},
        {"scan", "--root"},
        {"generate", "--root", "x", "--library", "rtl", "vcl"},
        {"scan", "--root", FRoot, "extra"},
        {"scan"},
        {"scan", "--root", "  \t"},
        {"validate"},
    };
    for (const auto& args : cases) {
        const TRun run = Run(args);
        // Joins the arguments for the failure message, which would otherwise not tell which of the
        // cases went wrong.
        std::string shown;
        for (const std::string& arg : args)
            shown += arg + " ";
        EXPECT_EQ(run.Code, TExitCode::ecUsage) << shown;
        EXPECT_EQ(run.Out, "") << shown;
        EXPECT_NE(run.Err, "") << shown;
    }
}

TEST_F(Cli, HelpAndVersionExitWithZero)
{
    const TRun help = Run({"--help"});
    EXPECT_EQ(help.Code, TExitCode::ecOk);
    // Only looks for the words, so the help text can be reworded freely as long as it still names
    // the commands and the common options.
    for (const char* word : {"scan", "generate", "validate", "--log-format", "--version"})
        EXPECT_NE(help.Out.find(word), std::string::npos) << word;
    const TRun generateHelp = Run({"generate", "--help"});
    EXPECT_EQ(generateHelp.Code, TExitCode::ecOk);
    EXPECT_NE(generateHelp.Out.find("--library"), std::string::npos);
    const TRun all = Run({"--help-all"});
    EXPECT_EQ(all.Code, TExitCode::ecOk);
    // The full help has to contain the sections of all three commands and options that belong to
    // single commands, not just the common ones.
    for (const char* text : {"Command scan:", "Command generate:", "Command validate:", "--max-findings N", "--jobs N",
                             "--format FORMAT", "--color WHEN"})
        EXPECT_NE(all.Out.find(text), std::string::npos) << text << " in the text the manual page is made from";
    const TRun version = Run({"--version"});
    EXPECT_EQ(version.Code, TExitCode::ecOk);
    // The pattern asks for four numbers separated by dots after the program name. It has no end
    // anchor, so more text may follow the version.
    EXPECT_TRUE(std::regex_search(version.Out, std::regex("^ledgerwick-cli [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")))
        << version.Out;
}

TEST_F(Cli, ScanPrintsTheVerboseLinesAsText)
{
    // The blanks around the root are deliberate: the run succeeds and the catalog line below shows
    // the path without them, so the value is trimmed before use.
    const TRun run = Run({"scan", "--root", "  " + FRoot + " "});
    EXPECT_EQ(run.Code, TExitCode::ecOk) << run.Err;
    auto lines = Lines(run.Out);
    // Has to be an assertion that stops the test, because lines[3] is read next and would lie
    // beyond the end of a shorter output.
    ASSERT_GE(lines.size(), 4u) << run.Out;
    EXPECT_EQ(lines[3], "") << "the library table follows";
    // Cuts off the blank line and the table, leaving the three log lines for an exact comparison.
    lines.resize(3);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "[Info] Catalog: " + Testing::Native(FRoot + "/source/catalog.json"),
                  "[Warning] rtl: version.txt (1.0) differs from BPL file version (37.0.0.1) - using version.txt",
                  "[OK] Scan complete: 3 folders, 0 with SBOM, 1 external vendor."}));
}

TEST_F(Cli, TsvLinesAreTheCopyLinesOfTheLog)
{
    const TRun run = Run({"--log-format", "tsv", "scan", "--root", FRoot});
    const auto lines = Lines(run.Out);
    // Three log lines and a blank one leave four lines for the table. The exact count also covers
    // the indexing below.
    ASSERT_EQ(lines.size(), 8u) << "three log lines, a blank one and the table: " << run.Out;
    const std::regex time("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    // The first eight characters are the time, as in 09:41:07, and change from run to run. They
    // are matched by pattern here, and the comparisons below start after them.
    EXPECT_TRUE(std::regex_match(lines[1].substr(0, 8), time)) << lines[1];
    EXPECT_EQ(lines[1].substr(8), "\tWarning\trtl\tversion.txt (1.0) differs from BPL file version (37.0.0.1) - using "
                                  "version.txt");
    // The summary belongs to no library, so its item column is empty and two tabs stand side by
    // side. The column is kept so that the message stays in the fourth place.
    EXPECT_EQ(lines[2].substr(8), "\tOK\t\tScan complete: 3 folders, 0 with SBOM, 1 external vendor.");
    // The two runs may fall on either side of a second, so their log lines are compared without the time.
    const auto withoutTimes = [&time](std::vector<std::string> aLines) {
        // Erases the first eight characters only where they look like a time, so the blank line
        // and the table rows are still compared in full.
        for (std::string& line : aLines)
            if (line.size() >= 8 && std::regex_match(line.substr(0, 8), time))
                line.erase(0, 8);
        return aLines;
    };
    // Places --log-format after the command instead of before it and expects the same output.
    EXPECT_EQ(withoutTimes(Lines(Run({"scan", "--log-format", "tsv", "--root", FRoot}).Out)), withoutTimes(lines))
        << "the common options also follow the command";
}

TEST_F(Cli, ScanJsonDescribesEveryLibraryAndTheLog)
{
    const TRun run = Run({"scan", "--json", "--root", FRoot});
    EXPECT_EQ(run.Code, TExitCode::ecOk);
    // Owns the parsed document. The pointers and references taken below lead into it, so it has to
    // stay alive until the end of the test.
    const auto parsed = ParseJson(run.Out);
    ASSERT_TRUE(parsed) << run.Out;
    const TJsonValue* report = &parsed->Root();
    EXPECT_EQ(Names(*report), (std::vector<std::string>{"studioRoot", "catalogSource", "libraries", "log"}));
    // The root is reported just as it was given, whereas the catalog path is expected in the
    // platform's own notation, hence the call of Native on the next check only.
    EXPECT_EQ(report->Find("studioRoot")->Text(), FRoot);
    EXPECT_EQ(report->Find("catalogSource")->Text(), Testing::Native(FRoot + "/source/catalog.json"));
    const auto& libraries = report->Find("libraries")->Elements();
    ASSERT_EQ(libraries.size(), 3u);
    // Finds the libraries by folder, so the checks below do not depend on their order in the
    // report. It holds pointers to the elements and must not outlive them.
    std::map<std::string, const TJsonValue*> byFolder;
    for (const auto& lib : libraries) {
        // All 17 members are expected for each library, even where there is nothing to tell: rtl
        // has no note and Vendor no prefix in the catalog. A reader of the report can thus rely on
        // the same members everywhere.
        EXPECT_EQ(Names(lib), (std::vector<std::string>{"folder", "sourcePath", "displayName", "bplPrefix",
                                                        "description", "external", "note", "version", "txtVersion",
                                                        "bplVersion", "sbomFile", "status", "statusText", "personality",
                                                        "versionConflict", "dependencies", "warnings"}));
        byFolder[std::string(lib.Find("folder")->Text())] = &lib;
    }
    const TJsonValue& rtl = *byFolder.at("rtl");
    EXPECT_EQ(rtl.Find("sourcePath")->Text(), Testing::Native(FRoot + "/source/rtl"));
    EXPECT_EQ(rtl.Find("version")->Text(), "1.0");
    EXPECT_EQ(rtl.Find("bplVersion")->Text(), "37.0.0.1");
    EXPECT_TRUE(rtl.Find("versionConflict")->BoolValue());
    EXPECT_EQ(rtl.Find("personality")->Text(), "both");
    EXPECT_EQ(rtl.Find("status")->Text(), "rsNoSbom");
    const TJsonValue& vcl = *byFolder.at("vcl");
    // The dependency is given by the library's folder name, although the package imports it as
    // rtl370.bpl.
    EXPECT_EQ(Texts(*vcl.Find("dependencies")), std::vector<std::string>{"rtl"});
    EXPECT_FALSE(vcl.Find("versionConflict")->BoolValue());
    EXPECT_EQ(vcl.Find("personality")->Text(), "delphi");
    const TJsonValue& vendor = *byFolder.at("Vendor");
    EXPECT_TRUE(vendor.Find("external")->BoolValue());
    EXPECT_EQ(vendor.Find("status")->Text(), "rsExternal");
    EXPECT_EQ(vendor.Find("note")->Text(), "from a vendor");

    const auto& log = report->Find("log")->Elements();
    ASSERT_EQ(log.size(), 3u);
    // The entries carry no time, unlike the lines of the TSV form.
    EXPECT_EQ(Names(log[1]), (std::vector<std::string>{"level", "item", "message"}));
    EXPECT_EQ(log[1].Find("level")->Text(), "Warning");
    EXPECT_EQ(log[1].Find("item")->Text(), "rtl");
    EXPECT_EQ(log[2].Find("message")->Text(), "Scan complete: 3 folders, 0 with SBOM, 1 external vendor.");
}

TEST_F(Cli, FailedScansExitWithOne)
{
    // The temporary folder itself has no source folder directly below it, only one further down
    // under Studio/37.0, so the scan fails at its first requirement.
    const TRun noSource = Run({"scan", "--root", FDir.Path()});
    EXPECT_EQ(noSource.Code, TExitCode::ecFailed);
    EXPECT_EQ(Lines(noSource.Out),
              std::vector<std::string>{"[Error] Scan failed: Source directory not found: " + FDir / "source"});

    // Goes one step further than the case above: the source folder exists, and now the catalog is
    // what is missing.
    FDir.MakeDir("Bare/source/rtl");
    const TRun noCatalog = Run({"scan", "--json", "--root", FDir / "Bare"});
    EXPECT_EQ(noCatalog.Code, TExitCode::ecFailed);
    const auto parsed = ParseJson(noCatalog.Out);
    ASSERT_TRUE(parsed) << noCatalog.Out;
    const TJsonValue* report = &parsed->Root();
    // A failed scan still prints a complete report with an empty list of libraries and the error
    // in the log, so a script can parse the output whatever the exit code.
    EXPECT_TRUE(report->Find("libraries")->Elements().empty());
    const auto& log = report->Find("log")->Elements();
    ASSERT_EQ(log.size(), 1u);
    const std::string message(log[0].Find("message")->Text());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with this text. What follows the path is left open.
    EXPECT_EQ(
        message.rfind("Scan failed: No catalog.json found. Expected at:\r\n  " + FDir / "Bare/source/catalog.json", 0),
        0u);
    // The error stream shows the message without the "Scan failed: " that the log puts in front,
    // and with plain line feeds.
    std::string box = message.substr(std::string("Scan failed: ").size());
    // Erasing the CR leaves the line feed at the same position, so the next search goes on from
    // there. "a\r\nb" becomes "a\nb".
    for (std::size_t at = box.find("\r\n"); at != std::string::npos; at = box.find("\r\n", at))
        box.erase(at, 1);
    EXPECT_EQ(noCatalog.Err, box + "\n") << "the box that the window would show, once, with the terminal's line breaks";

    const TRun noCatalogText = Run({"scan", "--root", FDir / "Bare"});
    EXPECT_EQ(Lines(noCatalogText.Out), std::vector<std::string>{"[Error] " + EscapedLineBreaks(message)})
        << "one line, its line breaks escaped";
    EXPECT_EQ(noCatalogText.Err, noCatalog.Err);
}

TEST_F(Cli, RootComesFromTheSettingWhenItsFolderExistsAndSettingsStayUntouched)
{
    const char* const settings = "Software\\Corvanel\\Ledgerwick";
    // Opens the key anew at each call, so it sees what the latest run left behind. A missing key
    // and a missing value both give "(none)".
    auto storedRoot = [&] {
        const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, settings, TRegAccess::raRead);
        const auto value = key ? key->ReadValue("StudioRoot") : std::nullopt;
        return value ? value->Text : "(none)";
    };
    // Stands for a root saved earlier by the window. FRoot exists on disk, which is the condition
    // for the saved root to be used.
    FRegistry.SetValue(TRegHive::rhCurrentUser, settings, "StudioRoot", Testing::StringValue(FRoot));
    const TRun saved = Run({"scan"});
    EXPECT_EQ(saved.Code, TExitCode::ecOk) << saved.Err;
    const auto lines = Lines(saved.Out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[Info] No --root given - using the root from the window's settings: " + FRoot)
        << "said first, since nobody named it";
    EXPECT_EQ(lines[1], "[Info] Catalog: " + Testing::Native(FRoot + "/source/catalog.json"));
    EXPECT_EQ(storedRoot(), FRoot);

    // A saved root whose folder does not exist counts as none. With no detected installation to
    // fall back on, the command ends with the usage code rather than as a failed scan.
    FRegistry.SetValue(TRegHive::rhCurrentUser, settings, "StudioRoot", Testing::StringValue("/no/such/studio"));
    EXPECT_EQ(Run({"scan"}).Code, TExitCode::ecUsage) << "a saved root that is gone and nothing detected";

    // Removes the saved value first, so that anything stored by the next scan would show up as a
    // change from "(none)".
    OpenRegistryKey(TRegHive::rhCurrentUser, settings, TRegAccess::raReadWriteCreate)->DeleteValue("StudioRoot");
    EXPECT_EQ(Run({"scan", "--root", FRoot}).Code, TExitCode::ecOk);
    EXPECT_EQ(storedRoot(), "(none)") << "a successful scan stores no root";
}

TEST_F(Cli, GenerateWritesEveryOwnLibraryAndKeepsWhatExists)
{
    const TRun first = Run({"generate", "--root", FRoot});
    EXPECT_EQ(first.Code, TExitCode::ecOk) << first.Out << first.Err;
    auto lines = Lines(first.Out);
    ASSERT_EQ(lines.size(), 3u) << first.Out;
    // The summary has to be the last line, so it is checked before the others are sorted.
    EXPECT_EQ(lines.back(), "[OK] Done: 2 created, 0 skipped, 0 errors, 0 failed validation.");
    lines.pop_back();
    // The order in which the libraries are reported is left open here. Sorting makes the
    // comparison independent of it, while the texts must still match exactly.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"[OK] rtl: Created and validated: " + Sbom("rtl"),
                                               "[OK] vcl: Created and validated: " + Sbom("vcl")}));
    EXPECT_FALSE(FileExists(Sbom("Vendor")));

    // Runs against the files that the first call has just written. Existing SBOMs are skipped, and
    // skipping is no failure.
    const TRun again = Run({"generate", "--root", FRoot});
    EXPECT_EQ(again.Code, TExitCode::ecOk);
    EXPECT_EQ(Lines(again.Out).back(), "[OK] Done: 0 created, 2 skipped, 0 errors, 0 failed validation.");
    EXPECT_NE(again.Out.find("[Info] rtl: Skipped, SBOM exists: " + Sbom("rtl")), std::string::npos);

    // With --overwrite the existing files are written again and counted as created, not as
    // skipped.
    const TRun overwrite = Run({"generate", "--overwrite", "--root", FRoot});
    EXPECT_EQ(Lines(overwrite.Out).back(), "[OK] Done: 2 created, 0 skipped, 0 errors, 0 failed validation.");
}

TEST_F(Cli, GenerateWritesOnlyTheNamedLibraries)
{
    // The name RTL finds the folder rtl whatever its case, and the output uses the catalog's
    // spelling. Naming the external Vendor gives only a warning, so the exit code remains that of
    // success.
    const TRun run = Run({"generate", "--root", FRoot, "--library", "RTL", "--library", "Vendor"});
    EXPECT_EQ(run.Code, TExitCode::ecOk) << run.Out << run.Err;
    EXPECT_EQ(Lines(run.Out), (std::vector<std::string>{"[Warning] Vendor: not generated: outside vendor",
                                                        "[OK] rtl: Created and validated: " + Sbom("rtl"),
                                                        "[OK] Done: 1 created, 0 skipped, 0 errors, 0 failed "
                                                        "validation."}));
    EXPECT_FALSE(FileExists(Sbom("vcl")));

    // Pairs a valid name with an unknown one. The names have to be checked before any file is
    // written, or vcl would already have its SBOM when the command is refused.
    const TRun unknown = Run({"generate", "--root", FRoot, "--library", "vcl", "--library", "nope"});
    EXPECT_EQ(unknown.Code, TExitCode::ecUsage);
    EXPECT_NE(unknown.Err.find("\"nope\""), std::string::npos) << unknown.Err;
    EXPECT_FALSE(FileExists(Sbom("vcl"))) << "nothing is written after a usage error";
}

TEST_F(Cli, GenerateFailuresExitWithOneAndNameTheMissingRights)
{
    // A folder where the SBOM belongs cannot be replaced by a file, whoever runs the test.
    FDir.MakeDir("Studio/37.0/source/vcl/vcl.CDX.json");
    const TRun run = Run({"generate", "--root", FRoot});
    EXPECT_EQ(run.Code, TExitCode::ecFailed);
    const auto lines = Lines(run.Out);
#ifdef _WIN32
    // The advice on how to get more rights depends on the platform, so the expected line does too.
    const std::string warning =
        "[Warning] Some files could not be written (access denied) - run it again from an elevated console.";
#else
    const std::string warning =
        "[Warning] Some files could not be written (access denied) - run it again as root (for example with sudo).";
#endif
    // Whether the hint appears depends on who runs the test: it is expected without elevated
    // rights and must be absent with them, since running again with more rights would then be no
    // help.
    const bool warned = std::find(lines.begin(), lines.end(), warning) != lines.end();
    EXPECT_EQ(warned, !ProcessIsElevated()) << run.Out;
    // The failure of vcl does not stop rtl, which is still created, but a single error is enough
    // to turn the summary into an error line.
    const auto summary =
        std::find(lines.begin(), lines.end(), "[Error] Done: 1 created, 0 skipped, 1 errors, 0 failed validation.");
    EXPECT_NE(summary, lines.end()) << run.Out;
    EXPECT_NE(run.Out.find("[Error] vcl: "), std::string::npos) << run.Out;
}

TEST_F(Cli, ValidateChecksTheGivenFilesUnderTheirOwnNames)
{
    // Only prepares a valid SBOM for the runs below. Its own result is not checked, but the empty
    // findings of the first file depend on it.
    Run({"generate", "--root", FRoot, "--library", "rtl"});
    const std::string broken = FDir.Write("broken.json", "{");
    const std::string missing = FDir / "missing.json";
    // Mixes a valid file, one that is not complete JSON and one that does not exist. The second
    // and third must not keep the others from being checked, and the report keeps the order of the
    // arguments.
    const TRun run = Run({"validate", "--json", Sbom("rtl"), broken, missing});
    EXPECT_EQ(run.Code, TExitCode::ecFailed);
    const auto parsed = ParseJson(run.Out);
    ASSERT_TRUE(parsed) << run.Out;
    const TJsonValue* report = &parsed->Root();
    EXPECT_EQ(Names(*report), (std::vector<std::string>{"files", "log"}));
    const auto& files = report->Find("files")->Elements();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(Names(files[0]), (std::vector<std::string>{"item", "path", "findings", "details"}));
    // For files given by name the item is the path as it was passed, not the name of a library.
    EXPECT_EQ(files[0].Find("item")->Text(), Sbom("rtl"));
    EXPECT_TRUE(files[0].Find("findings")->Elements().empty());
    EXPECT_EQ(files[1].Find("path")->Text(), broken);
    EXPECT_FALSE(files[1].Find("findings")->Elements().empty());
    // A file that cannot be found is reported as a finding of its own and counted among the 2
    // files with findings, so it does not end the run.
    const auto missingFindings = Texts(*files[2].Find("findings"));
    ASSERT_EQ(missingFindings.size(), 1u);
    const auto& log = report->Find("log")->Elements();
    EXPECT_EQ(log.back().Find("message")->Text(), "Validation done: 3 file(s) checked, 2 with findings.");
    // Each finding is logged as it is in the report, after four blanks.
    bool logged = false;
    // Searches the whole log, because how many lines the broken file adds before this one is not
    // fixed.
    for (const auto& entry : log)
        logged = logged || (entry.Find("item")->Text() == missing &&
                            entry.Find("message")->Text() == "    " + missingFindings[0]);
    EXPECT_TRUE(logged) << run.Out;

    const TRun valid = Run({"validate", Sbom("rtl")});
    EXPECT_EQ(valid.Code, TExitCode::ecOk);
    EXPECT_EQ(Lines(valid.Out), std::vector<std::string>{"[OK] Validation done: 1 file(s) checked, 0 with findings."});
}

TEST_F(Cli, ValidateWithoutFilesChecksTheSbomsOfTheInstallation)
{
    // No SBOM has been generated yet. Having nothing to check counts as success with 0 files.
    const TRun none = Run({"validate", "--root", FRoot});
    EXPECT_EQ(none.Code, TExitCode::ecOk);
    EXPECT_EQ(Lines(none.Out), std::vector<std::string>{"[OK] Validation done: 0 file(s) checked, 0 with findings."});

    Run({"generate", "--root", FRoot});
    // Puts a file where generate writes none. It is valid JSON, but an array instead of an object,
    // so exactly one of the three SBOMs fails and external folders are shown to be checked too.
    FDir.Write("Studio/37.0/source/Vendor/Vendor.cdx.json", "[]");
    const TRun run = Run({"validate", "--root", FRoot});
    EXPECT_EQ(run.Code, TExitCode::ecFailed);
    const auto lines = Lines(run.Out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("[Error] Vendor: Validation failed with ", 0), 0u) << run.Out;
    // One blank separates the item from its message and four more indent the finding, which makes
    // five after the colon.
    EXPECT_EQ(lines[1].rfind("[Error] Vendor:     ", 0), 0u) << run.Out;
    EXPECT_EQ(lines.back(), "[Error] Validation done: 3 file(s) checked, 1 with findings.");

    // When the scan fails, validate still prints a parseable report with an empty list of files,
    // and the exit code alone tells this from an installation without SBOMs.
    const TRun failedScan = Run({"validate", "--json", "--root", FDir.Path()});
    EXPECT_EQ(failedScan.Code, TExitCode::ecFailed);
    const auto parsed = ParseJson(failedScan.Out);
    ASSERT_TRUE(parsed) << failedScan.Out;
    const TJsonValue* report = &parsed->Root();
    EXPECT_TRUE(report->Find("files")->Elements().empty());
}

}  // namespace
}  // namespace Ledgerwick
