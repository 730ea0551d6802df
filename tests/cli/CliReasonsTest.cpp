/*
 * Runs the command line tool on a sample installation built anew for each test, and checks that
 * its exit code, log lines and JSON report give the reason for what happened. Most runs stay
 * inside the test process and get their arguments as a list; one test starts the real executable
 * to cover its own standard input. Tests change the sample, the registry or the input first and
 * run the tool afterwards, so the order of these steps matters. Expected messages are compared as
 * whole lines wherever they do not depend on the order in which folders are found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/App.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "tests/cli/CliRun.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "tests/fixtures/TextEdit.h"
#include "json/JsonReader.h"

#ifndef _WIN32
#include "tests/fixtures/ChildProcess.h"
#endif

namespace Ledgerwick {
namespace {

using Testing::RunTool;
using Testing::SplitLines;

using Testing::Replaced;

// The names come in the order of the document, and a repeated name would appear twice. Comparing
// the list with an expected one therefore checks at once that nothing is missing, nothing is extra
// and the order is kept.
std::vector<std::string> MemberNames(const TJsonValue& aObject)
{
    std::vector<std::string> names;
    for (const TJsonMember& member : aObject.Members())
        names.emplace_back(member.Name());
    return names;
}

/// The sample installation in a folder of its own, with an empty registry.
class CliReasons : public ::testing::Test {
protected:
    // The installation lies below the folder "a", which leaves room for a second one beside it.
    // FRoot is empty until this has run, so anything that uses it has to be built inside a test
    // body.
    void SetUp() override { FRoot = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir / "a"); }

    /// The SBOM the tool writes for rtl, as text.
    std::string WrittenSbom()
    {
        // An ASSERT would not compile here, because it returns without a value and this method
        // returns a string. A failed run is therefore recorded, and the method goes on to read the
        // file.
        EXPECT_EQ(RunTool({"generate", "--library", "rtl", "--root", FRoot}).Code, TExitCode::ecOk);
        return Testing::ReadAll(Testing::SbomPath(FRoot, "rtl"));
    }

    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
    // Root of the sample, the folder named after the version 37.0. Tests pass it with --root, or
    // leave it out to see what the tool does without one.
    std::string FRoot;
};

// A word close to a known one gets a suggestion, be it two letters swapped ("scna"), one left out
// ("--jsn") or only the start of the word ("gen"). A word unlike the known ones, such as
// "frobnicate", is named without a guess. For "--jsn=1" the value is cut off before the option is
// looked up and named.
TEST_F(CliReasons, UnknownWordsAreNamedWithWhatWasMeant)
{
    struct TCase {
        std::vector<std::string> Args;
        std::string Message;
    };
    const TCase cases[] = {
        {{"scna"}, "unknown command \"scna\" - did you mean \"scan\"?"},
        {{"valdiate", "x.json"}, "unknown command \"valdiate\" - did you mean \"validate\"?"},
        {{"gen"}, "unknown command \"gen\" - did you mean \"generate\"?"},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"scan", "--jsn"}, "unknown option \"--jsn\" - did you mean \"--json\"?"},
        {{"scan", "--jsn=1"}, "unknown option \"--jsn\" - did you mean \"--json\"?"},
        {{"generate", "--overwite", "--root", FRoot}, "unknown option \"--overwite\" - did you mean \"--overwrite\"?"},
        {{"--colr", "never", "scan"}, "unknown option \"--colr\" - did you mean \"--color\"?"},
        {{"validate", "--fail-of", "error"}, "unknown option \"--fail-of\" - did you mean \"--fail-on\"?"},
        {{"diff", "--jsn", "a", "b"}, "unknown option \"--jsn\" - did you mean \"--json\"?"},
        {{"scan", "--quux"}, "unknown option \"--quux\""},
        {{"scan", "-x"}, "unknown option \"-x\""},
        {{"scan", "--root", FRoot, "extra"}, "unexpected argument \"extra\" for scan"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        const auto run = RunTool(c.Args);
        EXPECT_EQ(run.Code, TExitCode::ecUsage);
        // The message belongs on the error stream alone, so that a script reading the output never
        // takes it for a result.
        EXPECT_EQ(run.Out, "");
        const auto lines = SplitLines(run.Err);
        ASSERT_FALSE(lines.empty());
        // Only the first line is fixed; more help may follow it.
        EXPECT_EQ(lines[0], "ledgerwick-cli: " + c.Message);
    }
    // One of the cases is a generate with a valid root and a misspelled option. If the tool
    // started work before it had checked the whole command line, the SBOM of rtl would exist by
    // now.
    EXPECT_FALSE(FileExists(Testing::SbomPath(FRoot, "rtl"))) << "nothing runs after a word it does not know";
}

// Two kinds of failure are told apart. A command that had started keeps the members of its usual
// report and adds "error" at the end; one stopped by its command line, or by having no root to
// work on, answers with "error" alone. Both must give a JSON object on the output, since a program
// that asked for JSON parses it whatever the exit code is.
TEST_F(CliReasons, EveryJsonReportOfAFailedCommandSaysWhyBesideWhatItHas)
{
    // This folder exists but holds no "source" folder, so the root is accepted and the scan itself
    // fails.
    const std::string bare = FDir / "bare";
    FDir.MakeDir("bare");
    const std::string notFound = "Source directory not found: " + Testing::Native(bare + "/source");
    struct TCase {
        std::vector<std::string> Args;
        TExitCode Code;
        std::vector<std::string> Members;
        std::string Error;
    };
    // The fixture's registry is empty, so a command without --root finds no installation to fall
    // back on.
    const std::string noRoot = "no RAD Studio installation found - give its root with --root DIR";
    // The bare root is given to diff once as the old and once as the new one: the message has to
    // name the side that failed. It is also a usage error there, while the same failed scan gives
    // ecFailed in the other commands.
    const TCase cases[] = {
        {{"scan", "--json", "--root", bare},
         TExitCode::ecFailed,
         {"studioRoot", "catalogSource", "libraries", "log", "error"},
         "Scan failed: " + notFound},
        {{"scan", "--json"}, TExitCode::ecUsage, {"error"}, noRoot},
        {{"validate", "--json"}, TExitCode::ecUsage, {"error"}, noRoot},
        {{"validate", "--format", "json", "--root", bare},
         TExitCode::ecFailed,
         {"files", "log", "error"},
         "Scan failed: " + notFound},
        {{"diff", "--json", bare, FRoot},
         TExitCode::ecUsage,
         {"oldRoot", "newRoot", "error"},
         "cannot scan \"" + bare + "\": " + notFound},
        {{"diff", "--format", "json", FRoot, bare},
         TExitCode::ecUsage,
         {"oldRoot", "newRoot", "error"},
         "cannot scan \"" + bare + "\": " + notFound},
        {{"app", "--json", "--root", bare, FDir / "missing.exe"},
         TExitCode::ecFailed,
         {"output", "programs", "log", "error"},
         "Scan failed: " + notFound},
        {{"app", "--json", FDir / "missing.exe"}, TExitCode::ecUsage, {"error"}, noRoot},
        // A wrong command line is answered in the form asked for, as far as it was read.
        {{"scan", "--json", "--chek"},
         TExitCode::ecUsage,
         {"error"},
         "unknown option \"--chek\" - did you mean \"--check\"?"},
        {{"validate", "--format=json", "--fail-on", "eror"},
         TExitCode::ecUsage,
         {"error"},
         "--fail-on: eror not in {error,warning}"},
        {{"validate", "--json", "--max-size", "12Q"},
         TExitCode::ecUsage,
         {"error"},
         "--max-size: not a size in bytes (a number, or with K, M or G): 12Q"},
        {{"diff", "--json", FRoot}, TExitCode::ecUsage, {"error"}, "NEW_ROOT is required"},
        {{"app", "--json"}, TExitCode::ecUsage, {"error"}, "FILE is required"},
        // Commands that did their work have no error, whatever they found.
        {{"scan", "--json", "--root", FRoot}, TExitCode::ecOk, {"studioRoot", "catalogSource", "libraries", "log"}, ""},
        {{"scan", "--json", "--check", "--root", FRoot},
         TExitCode::ecFailed,
         {"studioRoot", "catalogSource", "libraries", "log"},
         ""},
        {{"validate", "--json", Testing::FindingsDir + "/every-kind.cdx.json"},
         TExitCode::ecFailed,
         {"files", "log"},
         ""},
    };
    for (const TCase& c : cases) {
        // Some cases have only two arguments, so the third is read only if it is there.
        SCOPED_TRACE(c.Args[0] + " " + c.Args[1] + " " + (c.Args.size() > 2 ? c.Args[2] : ""));
        const auto run = RunTool(c.Args);
        EXPECT_EQ(run.Code, c.Code);
        const std::optional<TJsonDocument> report = ParseJson(run.Out);
        ASSERT_TRUE(report && report->Root().IsObject()) << run.Out;
        // This is what tells a missing "error" from an empty one, because the next check treats
        // both as the empty text.
        EXPECT_EQ(MemberNames(report->Root()), c.Members);
        EXPECT_EQ(report->Root().FindText("error").value_or(""), c.Error);
    }
}

// The option moves the level from which findings make the run fail; "warning" behaves as if no
// option were given. One file with an error is enough to fail a run with several files, and a file
// that cannot be read counts as an error, so "--fail-on error" does not let it pass.
TEST_F(CliReasons, FailOnErrorLetsFilesWithWarningsAlonePass)
{
    // Both inputs are made from an SBOM the tool has just written, each with a single edit, so the
    // exit code can be traced to that edit.
    const std::string sbom = WrittenSbom();
    // A deprecated member is a warning, a wrong bomFormat an error.
    const std::string warnings = FDir.Write(
        "warnings.json", Replaced(sbom, "\"metadata\": {", "\"metadata\": {\"manufacture\": {\"name\": \"x\"},"));
    const std::string errors =
        FDir.Write("errors.json", Replaced(sbom, "\"bomFormat\": \"CycloneDX\"", "\"bomFormat\": \"Other\""));
    const std::string missing = FDir / "missing.json";
    struct TCase {
        std::vector<std::string> Files;
        std::vector<std::string> FailOn;
        TExitCode Code;
    };
    const TCase cases[] = {
        {{warnings}, {}, TExitCode::ecFailed},
        {{warnings}, {"--fail-on", "warning"}, TExitCode::ecFailed},
        {{warnings}, {"--fail-on", "error"}, TExitCode::ecOk},
        {{errors}, {"--fail-on", "error"}, TExitCode::ecFailed},
        {{warnings, errors}, {"--fail-on", "error"}, TExitCode::ecFailed},
        {{missing}, {"--fail-on", "error"}, TExitCode::ecFailed},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args = {"validate"};
        args.insert(args.end(), c.FailOn.begin(), c.FailOn.end());
        args.insert(args.end(), c.Files.begin(), c.Files.end());
        SCOPED_TRACE(args.size());
        const auto run = RunTool(args);
        EXPECT_EQ(run.Code, c.Code) << run.Out;
        // The same files are validated again without the option. Equal output shows that --fail-on
        // changes the exit code and nothing in the log, so a run that passes may still end with a
        // summary at the level of a warning.
        std::vector<std::string> plain = {"validate"};
        plain.insert(plain.end(), c.Files.begin(), c.Files.end());
        EXPECT_EQ(run.Out, RunTool(plain).Out) << "the log stays as it is, its summary at its level";
    }
    // A level that exists in the log but not for this option is refused as a usage error, and the
    // message must name the option.
    const auto wrong = RunTool({"validate", "--fail-on", "info", warnings});
    EXPECT_EQ(wrong.Code, TExitCode::ecUsage);
    EXPECT_NE(wrong.Err.find("--fail-on"), std::string::npos) << wrong.Err;
}

/// One run of the tool whose standard input holds aInput, or whose read of it fails when aReadFails is set;
/// aLimits gets the limit of every read.
Testing::TCliResult RunWithInput(const std::vector<std::string>& aArgs, const std::string& aInput,
                                 std::vector<std::uint64_t>& aLimits, bool aReadFails = false)
{
    // The array holds pointers into aArgs, which stays alive and unchanged during the call. The
    // first entry is the program name, as in a real argv.
    std::vector<const char*> argv{"ledgerwick-cli"};
    for (const std::string& arg : aArgs)
        argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    // The last argument takes the place of the real standard input, so the test decides what is
    // read and sees how much was asked for.
    const TExitCode code =
        RunCli(static_cast<int>(argv.size()), argv.data(), out, err, {}, [&](std::uint64_t aLimit) -> std::string {
            // Noted before the failure is thrown, so that a read that fails is counted too.
            aLimits.push_back(aLimit);
            if (aReadFails)
                throw EInOutError("Cannot read the standard input: broken pipe");
            // No more than aLimit bytes are handed out. The smaller number is chosen in 64 bits
            // and only then narrowed, so a large limit cannot lose its upper bits where
            // std::size_t is shorter.
            return aInput.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(aLimit, aInput.size())));
        });
    return {code, out.str(), err.str()};
}

// The document from the standard input is called <stdin> wherever a file would show its path, and
// it is counted in the summary like a file. A failed read or too much input is a finding about it,
// with exit code ecFailed, and not a usage error.
TEST_F(CliReasons, ValidateReadsADocumentFromStandardInputAsStdin)
{
    const std::string sbom = WrittenSbom();
    struct TCase {
        const char* What;
        std::vector<std::string> Args;
        std::string Input;
        bool ReadFails;
        TExitCode Code;
        std::vector<std::string> Lines;
        std::vector<std::uint64_t> Limits;
    };
    // The default limit is 512 MiB, 536870912 bytes, and the tool asks for one byte more. That
    // byte tells an input of exactly the limit, which is allowed, from a longer one: with
    // "--max-size 10" it asks for 11 bytes, and getting all 11 means the input is too large.
    const std::uint64_t defaultLimit = (std::uint64_t(512) << 20) + 1;
    // The last two cases expect no limits at all: they are refused before anything is read. The
    // standard input can be consumed only once, and a file named <stdin> could not be told from it
    // in the log.
    const TCase cases[] = {
        {"a valid SBOM",
         {"validate", "-"},
         sbom,
         false,
         TExitCode::ecOk,
         {"[OK] Validation done: 1 file(s) checked, 0 with findings."},
         {defaultLimit}},
        {"no JSON",
         {"validate", "--jobs", "1", "-"},
         "{",
         false,
         TExitCode::ecFailed,
         {"[Error] <stdin>: Validation failed with 1 finding(s): <stdin>",
          "[Error] <stdin>:     error: <root> - document is not a valid JSON object",
          "[Error] Validation done: 1 file(s) checked, 1 with findings."},
         {defaultLimit}},
        {"a read that fails",
         {"validate", "-"},
         "",
         true,
         TExitCode::ecFailed,
         {"[Error] <stdin>: Validation failed with 1 finding(s): <stdin>",
          "[Error] <stdin>:     error: <stdin> - cannot read the standard input: Cannot read the standard input: "
          "broken pipe",
          "[Error] Validation done: 1 file(s) checked, 1 with findings."},
         {defaultLimit}},
        {"more than the limit",
         {"validate", "--max-size", "10", "-"},
         sbom,
         false,
         TExitCode::ecFailed,
         {"[Error] <stdin>: Validation failed with 1 finding(s): <stdin>",
          "[Error] <stdin>:     error: <stdin> - input too large (more than 10 bytes; the limit is 10)",
          "[Error] Validation done: 1 file(s) checked, 1 with findings."},
         {11}},
        {"beside a file, in order",
         {"validate", Testing::SbomPath(FRoot, "rtl"), "-"},
         sbom,
         false,
         TExitCode::ecOk,
         {"[OK] Validation done: 2 file(s) checked, 0 with findings."},
         {defaultLimit}},
        {"twice", {"validate", "-", "-"}, sbom, false, TExitCode::ecUsage, {}, {}},
        {"beside a file named <stdin>", {"validate", "-", "<stdin>"}, sbom, false, TExitCode::ecUsage, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::uint64_t> limits;
        const auto run = RunWithInput(c.Args, c.Input, limits, c.ReadFails);
        EXPECT_EQ(run.Code, c.Code) << run.Err;
        EXPECT_EQ(SplitLines(run.Out), c.Lines);
        // Comparing the whole list also catches a second read, which would add another limit.
        EXPECT_EQ(limits, c.Limits) << "read once, one byte beyond the limit";
    }

    // An array is valid JSON but no valid document, which is enough here: the report must still
    // have an entry for the input, with <stdin> both as item and as path.
    std::vector<std::uint64_t> limits;
    const auto json = RunWithInput({"validate", "--json", "-"}, "[]", limits);
    const std::optional<TJsonDocument> report = ParseJson(json.Out);
    ASSERT_TRUE(report) << json.Out;
    const TJsonValue& file = Testing::Element(*report->Root().FindArray("files"), 0);
    EXPECT_EQ(file.FindText("item"), "<stdin>");
    EXPECT_EQ(file.FindText("path"), "<stdin>");
}

#ifndef _WIN32
// The other tests replace the reading of the standard input, so this one starts the executable
// with its input redirected from a file. It needs /bin/sh and is therefore left out on Windows.
TEST_F(CliReasons, TheToolReadsItsOwnStandardInput)
{
    const std::string broken = FDir.Write("broken.json", "{");
    const std::string sbom = Testing::SbomPath(FRoot, "rtl");
    // Has to come before the loop: the path alone does not create the file.
    WrittenSbom();
    struct TCase {
        std::string Input;
        int Code;
    };
    // The codes are those a shell sees, 0 for a valid document and 1 for findings. /dev/null
    // stands for empty input, which is no JSON object and so must fail rather than pass as nothing
    // to check.
    for (const TCase& c : {TCase{sbom, 0}, TCase{broken, 1}, TCase{"/dev/null", 1}}) {
        SCOPED_TRACE(c.Input);
        // With sh -c the words after the script become $0 and $1, here the tool and the input
        // file. Quoted this way, paths with spaces stay whole. Because of exec the tool replaces
        // the shell, so the exit code waited for is the tool's own.
        Testing::TChildProcess child(
            {"/bin/sh", "-c", "exec \"$0\" validate - < \"$1\"", LEDGERWICK_CLI_EXECUTABLE, c.Input}, FDir / "out.txt",
            FDir / "err.txt");
        const Testing::TChildEnd end = child.Wait();
        EXPECT_TRUE(end.Exited);
        EXPECT_EQ(end.ExitCode, c.Code) << Testing::ReadAll(FDir / "out.txt");
    }
}
#endif

// Gives the lines after the first one equal to aStart, without that line itself. If it is not
// found the result is empty, so a check of the size afterwards fails too.
std::vector<std::string> From(const std::vector<std::string>& aLines, const std::string& aStart)
{
    const auto start = std::find(aLines.begin(), aLines.end(), aStart);
    return start == aLines.end() ? std::vector<std::string>{} : std::vector<std::string>(start + 1, aLines.end());
}

// Three libraries are made to need a guess: Indy10 loses its package file, xml gets a version text
// with spaces and brackets, and Sample Tools is not in the catalog. The same warnings are then
// looked for in the scan's log, in its JSON and in the log of generate.
TEST_F(CliReasons, GuessesAreWarnedAfterTheScansLinesAndBeforeEachResult)
{
    std::filesystem::remove(Testing::FsPath(FRoot + "/bin/IndyCore370.bpl"));
    FDir.Write("a/Studio/37.0/source/xml/version.txt", "2.6 (beta) #12\n");
    const std::string xml = "[Warning] xml: version.txt holds \"2.6 (beta) #12\", which is no plain version (ASCII "
                            "letters, digits, \".\", \"+\", \"-\" and \"_\")";
    const std::string indy = "[Warning] Indy10: Package not found: " + Testing::Native(FRoot + "/bin/IndyCore370.bpl") +
                             " - version taken from the IDE (37.0.57242.3601), no dependencies read";
    const std::string tools = "[Warning] Sample Tools: Not in the catalog - described as a RAD Studio library; to be "
                              "added to the catalog, or marked external, if it comes from another vendor";

    const auto scan = RunTool({"scan", "--root", FRoot});
    EXPECT_EQ(scan.Code, TExitCode::ecOk);
    const std::vector<std::string> lines = SplitLines(scan.Out);
    // After the summary and the outdated SBOM, the guesses in the order the libraries were found, then the table.
    std::vector<std::string> after = From(lines, "[Warning] soap: SBOM outdated: description: (none) -> Embarcadero "
                                                 "SOAP Run-Time");
    ASSERT_GE(after.size(), 4u) << scan.Out;
    // The empty line in fourth place shows that there are exactly three guesses and that the table
    // follows after them.
    EXPECT_EQ(after[3], "") << scan.Out;
    after.resize(3);
    // The order in which folders are found is not fixed by the test, so the lines are sorted
    // first. Capital letters sort before small ones, which gives Indy10, Sample Tools, xml.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<std::string>{indy, tools, xml})) << scan.Out;

    const auto json = RunTool({"scan", "--json", "--root", FRoot});
    const std::optional<TJsonDocument> report = ParseJson(json.Out);
    ASSERT_TRUE(report) << json.Out;
    // Counts the warnings of each library by its folder. The libraries without any are listed with
    // 0, so a warning given to the wrong one fails as surely as a missing one.
    std::map<std::string, std::size_t> warned;
    for (const TJsonValue& lib : report->Root().FindArray("libraries")->Elements())
        warned[std::string(lib.FindText("folder").value_or(""))] = lib.FindArray("warnings")->Elements().size();
    EXPECT_EQ(warned, (std::map<std::string, std::size_t>{{"rtl", 0},
                                                          {"vcl", 0},
                                                          {"cpprtl", 0},
                                                          {"data", 0},
                                                          {"xml", 1},
                                                          {"soap", 0},
                                                          {"Indy10", 1},
                                                          {"Sample Tools", 1}}));

    // Generate says them again right before the result of each library it writes; an outside vendor's is not one.
    const auto generate = RunTool({"generate", "--root", FRoot});
    EXPECT_EQ(generate.Code, TExitCode::ecOk);
    const std::vector<std::string> written = SplitLines(generate.Out);
    for (const auto& [warning, folder] :
         {std::pair{xml, std::string("xml")}, std::pair{tools, std::string("Sample Tools")}}) {
        // The result must be the very next line. With another library's line in between, a reader
        // could not tell which result the guess belongs to.
        const auto at = std::find(written.begin(), written.end(), warning);
        ASSERT_NE(at, written.end()) << generate.Out;
        ASSERT_NE(at + 1, written.end());
        EXPECT_TRUE((at + 1)->starts_with("[OK] " + folder + ": Created and validated: ")) << *(at + 1);
    }
    // Indy10 counts as an external vendor, for which generate writes nothing, so its guess has no
    // result to stand before.
    EXPECT_EQ(std::find(written.begin(), written.end(), indy), written.end()) << generate.Out;
}

// The folder name is used as the version even though it is none, and it ends up in the names of
// the packages: rtl is looked for as rtlRADStudio.bpl. One warning has to explain this for the
// whole run, besides those of the single libraries.
TEST_F(CliReasons, ARootThatIsNoVersionLabelIsWarnedOfOnce)
{
    const std::string root = FDir / "a/Studio/RADStudio";
    // The folder is moved, not copied, so FRoot leads nowhere from here on and the runs below use
    // root.
    std::filesystem::rename(Testing::FsPath(FRoot), Testing::FsPath(root));
    // Six libraries of the sample's catalog have a package prefix and a folder; the scan lists them as found.
    const std::string guessStart = "[Warning] Studio root folder \"RADStudio\" is no version label (digits and dots, "
                                   "such as 37.0), yet it is taken as the RAD Studio version - packages looked for: ";
    // Checks the start, the end and one package name, but not the order of the names between them,
    // which follows the order of the scan. Of six packages five are named, and " and 1 more"
    // stands for the sixth.
    const auto isGuess = [&guessStart](const std::string& aLine) {
        return aLine.starts_with(guessStart) && aLine.ends_with(" and 1 more") &&
               aLine.find("rtlRADStudio.bpl") != std::string::npos;
    };
    const auto scan = RunTool({"scan", "--root", root});
    const std::vector<std::string> lines = SplitLines(scan.Out);
    const auto at = std::find_if(lines.begin(), lines.end(), isGuess);
    ASSERT_NE(at, lines.end()) << scan.Out;
    // The search stops at the guess and returns that position if the summary was not met before
    // it. A different result therefore proves that the summary comes first.
    EXPECT_TRUE(std::find(lines.begin(), at, "[OK] Scan complete: 8 folders, 1 with SBOM, 1 external vendor.") != at)
        << "after the summary";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isGuess), 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[Warning] rtl: Package not found: " + Testing::Native(root + "/bin/rtlRADStudio.bpl") +
                            " - version taken from the IDE (37.0.57242.3601), no dependencies read"),
              lines.end())
        << scan.Out;

    // A scan puts this warning after its summary, but generate has to give it first, while the
    // user can still see it ahead of the files written under that version.
    const auto generate = RunTool({"generate", "--library", "rtl", "--root", root});
    const std::vector<std::string> written = SplitLines(generate.Out);
    ASSERT_GE(written.size(), 2u);
    EXPECT_TRUE(isGuess(written[0])) << "before anything is written: " << generate.Out;
    EXPECT_EQ(std::count_if(written.begin(), written.end(), isGuess), 1);
}

// The root is taken from --root, then from the saved settings, then from the installed RAD Studio.
// The runs build on each other: every value set in the registry stays there for the next one.
TEST_F(CliReasons, WithoutRootTheFirstLineSaysWhichRootWasTakenAndFromWhere)
{
    const char* const settings = "Software\\Corvanel\\Ledgerwick";
    FRegistry.SetValue(TRegHive::rhLocalMachine, "Software\\Embarcadero\\BDS\\37.0", "RootDir",
                       Testing::StringValue(FRoot));
    const auto installed = RunTool({"scan"});
    EXPECT_EQ(installed.Code, TExitCode::ecOk) << installed.Err;
    EXPECT_EQ(SplitLines(installed.Out).front(), "[Info] No --root given - using the installed RAD Studio: " + FRoot);

    const std::string other = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir / "b");
    // The installed root is still registered, so the answer also shows that the saved one goes
    // before it. A second installation is needed because two equal paths would not tell which
    // source was used.
    FRegistry.SetValue(TRegHive::rhCurrentUser, settings, "StudioRoot", Testing::StringValue(other));
    const auto saved = RunTool({"validate", "--json"});
    const std::optional<TJsonDocument> report = ParseJson(saved.Out);
    ASSERT_TRUE(report) << saved.Out;
    // In a JSON report the notice is the first entry of "log", with the level as a member of its
    // own instead of in brackets before the text.
    const TJsonValue& first = Testing::Element(*report->Root().FindArray("log"), 0);
    EXPECT_EQ(first.FindText("level"), "Info");
    EXPECT_EQ(first.FindText("message"), "No --root given - using the root from the window's settings: " + other);

    const auto given = RunTool({"scan", "--root", FRoot});
    EXPECT_EQ(SplitLines(given.Out).front().find("No --root given"), std::string::npos) << "a root given is no guess";
}

}  // namespace
}  // namespace Ledgerwick
