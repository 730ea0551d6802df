// The tool against installations, files and streams that a hostile but fair user can make: odd names, odd
// roots, texts that try to forge log lines, outputs that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>
#include <vector>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Installation.h"
#include "cli/App.h"
#include "cli/LogText.h"
#include "cli/Root.h"
#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "tests/cli/CliRun.h"
#include "tests/fixtures/ChildProcess.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::RunToolWith;
using Testing::SplitLines;
using Testing::TTempDir;
using Lines = std::vector<std::string>;
using TRun = Testing::TCliResult;

/// rtl (version.txt 1.0, package 37.0.0.1) and vcl (importing rtl) below Studio/37.0, with an empty registry.
class CliHostile : public ::testing::Test {
protected:
    // The packages' names are the catalog's bplPrefix followed by 370, as in rtl370.bpl for rtl.
    // The vcl folder stays empty, so its version can only come from outside the folder, while rtl
    // has both a version.txt and a package version that disagree; the log tests need that
    // disagreement.
    void SetUp() override
    {
        FDir.Write("Studio/37.0/source/catalog.json", R"({"libraries": [
            {"folder": "rtl", "bplPrefix": "rtl", "personality": "both"},
            {"folder": "vcl", "bplPrefix": "vcl"}]})");
        FDir.Write("Studio/37.0/source/rtl/version.txt", "1.0\n");
        FDir.MakeDir("Studio/37.0/source/vcl");
        Testing::TPeImage rtl;
        rtl.FileVersion = Testing::TVersionNumbers{37, 0, 0, 1};
        rtl.WriteFile(FRoot + "/bin/rtl370.bpl");
        // Copying rtl gives vcl the same file version 37.0.0.1. The import must name rtl's package
        // file exactly, as it is what gives vcl its dependsOn entry.
        Testing::TPeImage vcl = rtl;
        vcl.Imports = {"rtl370.bpl"};
        vcl.WriteFile(FRoot + "/bin/vcl370.bpl");
        Testing::TPeImage ide;
        ide.Dll = false;
        ide.FileVersion = Testing::TVersionNumbers{37, 0, 5, 6};
        ide.WriteFile(FRoot + "/bin/bds.exe");
    }

    static TRun Run(const std::vector<std::string>& aArgs) { return Testing::RunTool(aArgs); }

    // Compares whole lines, not parts of them. The forging test relies on this: a fake line quoted
    // inside a longer one does not count as found.
    static bool Has(const Lines& aLines, const std::string& aLine)
    {
        return std::find(aLines.begin(), aLines.end(), aLine) != aLines.end();
    }

    std::string Sbom(const std::string& aFolder) const { return Testing::SbomPath(FRoot, aFolder); }

    /// An SBOM without what differs from one writing to the next.
    std::string StableSbom(const std::string& aFolder) const
    {
        std::string stable;
        // Lines are dropped whole, which works as long as the writer puts the serial number and
        // the timestamp on lines of their own; anything sharing such a line would escape the
        // comparison.
        for (const std::string& line : SplitLines(Testing::ReadAll(Sbom(aFolder))))
            if (line.find("\"serialNumber\"") == std::string::npos && line.find("\"timestamp\"") == std::string::npos)
                stable += line + "\n";
        return stable;
    }

    TTempDir FDir;
    // Must stay below FDir: members are initialised in the order they are declared, and this
    // initialiser uses the temporary folder.
    std::string FRoot = FDir / "Studio/37.0";
    // Off Windows the registry is a file that LEDGERWICK_REGISTRY names, so the tool run as a child process
    // reads it too.
    Testing::TTestRegistry FRegistry;
};

// Each system has its own table, since separators, drives and shares differ. The last row holds on
// both: an empty root stays empty and does not turn into the working directory.
TEST(CanonicalRoot, GivesAnAbsolutePathWithoutEmptyDotOrDotDotSteps)
{
    const struct {
        std::string Given;
        std::string Canonical;
    } cases[] = {
#ifdef _WIN32
        {"C:\\Studio\\37.0", "C:\\Studio\\37.0"},
        {"C:\\Studio\\37.0\\", "C:\\Studio\\37.0"},
        {"C:/Studio/37.0//", "C:\\Studio\\37.0"},
        {"C:\\Studio\\37.0\\.", "C:\\Studio\\37.0"},
        {"C:\\opt\\\\Studio\\.\\x\\..\\37.0", "C:\\opt\\Studio\\37.0"},
        {"C:\\", "C:\\"},
        {"C:/x/37.0", "C:\\x\\37.0"},
        {"\\\\host\\share\\x\\37.0", "\\\\host\\share\\x\\37.0"},
        {"\\\\host\\share\\x\\37.0\\", "\\\\host\\share\\x\\37.0"},
        {"\\\\?\\C:\\x\\37.0\\", "\\\\?\\C:\\x\\37.0"},
        {"\\\\?\\C:\\", "\\\\?\\C:\\"},
#else
        {"/opt/Studio/37.0", "/opt/Studio/37.0"},
        {"/opt/Studio/37.0/", "/opt/Studio/37.0"},
        {"/opt/Studio/37.0//", "/opt/Studio/37.0"},
        {"/opt/Studio/37.0/.", "/opt/Studio/37.0"},
        {"/opt//Studio/./x/../37.0", "/opt/Studio/37.0"},
        {"/", "/"},
#endif
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TInstallation::CanonicalRoot(c.Given), c.Canonical) << c.Given;
    // The working directory the path is completed with is not known here, so only the end is
    // compared: "/Studio/37.0" has 12 characters.
    const std::string relative = TInstallation::CanonicalRoot("Studio/37.0/");
    EXPECT_TRUE(IsRootedName(relative)) << relative;
    EXPECT_EQ(relative.substr(relative.size() - 12), Testing::Native("/Studio/37.0"));
    // A lone byte E9 starts a UTF-8 sequence that the slash after it breaks off, so the path is
    // refused instead of being passed on with a byte no SBOM could hold.
    EXPECT_THROW(TInstallation::CanonicalRoot("/opt/Caf\xe9/37.0"), EArgumentError);
}

// The roots as a user of each system gives them, with the version label the SBOMs get from them; on Windows a
// root in quotes with a backslash at the end reaches the program ending in a quotation mark.
TEST(ChooseStudioRoot, GivesTheCanonicalRootAndItsVersionLabel)
{
    const struct {
        std::string Given;
        std::string Root;
    } cases[] = {
#ifdef _WIN32
        {"C:/x/37.0", "C:\\x\\37.0"},
        {"C:\\x\\37.0\\", "C:\\x\\37.0"},
        {"C:\\x\\37.0\"", "C:\\x\\37.0"},
        {" C:\\x\\37.0\" ", "C:\\x\\37.0"},
        {"\\\\host\\share\\x\\37.0", "\\\\host\\share\\x\\37.0"},
        {"\\\\?\\C:\\x\\37.0", "\\\\?\\C:\\x\\37.0"},
        {"\\\\?\\C:\\x\\37.0\"", "\\\\?\\C:\\x\\37.0"},
#else
        {"/x/37.0", "/x/37.0"},
        {"/x/37.0/", "/x/37.0"},
        {"//x//37.0//", "/x/37.0"},
#endif
    };
    for (const auto& c : cases) {
        const std::string root = ChooseStudioRoot(c.Given);
        EXPECT_EQ(root, c.Root) << c.Given;
        // The label is read from the chosen root and not from the text given, so a stray quotation
        // mark, blank or separator at the end must be gone by then.
        EXPECT_EQ(TBdsInfo::GetVersionLabel(root), "37.0") << c.Given;
    }
#ifdef _WIN32
    // The label of a root the user typed into the window, which the commands make canonical before they scan.
    EXPECT_EQ(TBdsInfo::GetVersionLabel("C:/x/37.0"), "37.0");
#endif
}

// The first run sets the reference texts and each other spelling of the same root has to reproduce
// them. The second runs need --overwrite, since an SBOM that is already there would be skipped and
// then match itself.
TEST_F(CliHostile, ARootWithATrailingSeparatorOrDotGivesTheSameSboms)
{
    ASSERT_EQ(Run({"generate", "--root", FRoot}).Code, TExitCode::ecOk);
    const std::string rtl = StableSbom("rtl");
    const std::string vcl = StableSbom("vcl");
    // These three checks show that the reference holds what a badly read root would spoil, namely
    // the version label and the dependency; without them two equally wrong texts would pass as
    // equal.
    EXPECT_NE(rtl.find(R"("value": "37.0")"), std::string::npos) << rtl;
    EXPECT_NE(vcl.find(R"("name": "Delphi 37.0")"), std::string::npos) << vcl;
    EXPECT_NE(vcl.find(R"("dependsOn": [)"), std::string::npos) << vcl;
    // Studio/x is not created, so the ".." step has to be resolved in the text of the path; a
    // POSIX file system would fail on the missing folder.
    for (const std::string& root : {FRoot + "//", FRoot + "/.", FRoot + "/./", FDir / "Studio/x/../37.0/"}) {
        const TRun run = Run({"generate", "--overwrite", "--root", root});
        EXPECT_EQ(run.Code, TExitCode::ecOk) << root;
        // The path in the log is built from FRoot, so the line matches only if the tool reports
        // the canonical root and not the spelling it was given.
        EXPECT_TRUE(Has(SplitLines(run.Out), "[OK] vcl: Created and validated: " + Sbom("vcl"))) << run.Out;
        EXPECT_EQ(StableSbom("rtl"), rtl) << root;
        EXPECT_EQ(StableSbom("vcl"), vcl) << root;
    }
    const TRun notUtf8 = Run({"scan", "--root", FDir / "Caf\xe9/37.0"});
    EXPECT_EQ(notUtf8.Code, TExitCode::ecUsage);
    // The message shows the bad byte as the four characters \xe9, so the error text itself stays
    // valid UTF-8.
    EXPECT_NE(notUtf8.Err.find(Testing::Native("Caf\\xe9/37.0\" is not UTF-8 text")), std::string::npos) << notUtf8.Err;
}

// Windows itself refuses such names, so only other systems can have them.
#ifndef _WIN32
TEST_F(CliHostile, FoldersWindowsCouldNotHoldAreLeftOutAndTheOthersGetTheirSboms)
{
    // The first three names are valid UTF-8 with a forbidden character, the fourth is not UTF-8 at
    // all, which has a warning text of its own.
    for (const char* name : {"q\"uote", "tab\there", "line\nbreak", "Caf\xe9"})
        FDir.MakeDir(std::string("Studio/37.0/source/") + name);
    const std::string illegal = "Folder left out - its name holds a character that Windows does not allow in paths: ";
    // Name and path are both expected in escaped form. Written raw, the line break in the third
    // name would split its warning in two. The quotation mark is printable and stays as it is.
    const Lines warnings = {
        "[Warning] q\"uote: " + illegal + FRoot + "/source/q\"uote",
        "[Warning] tab\\there: " + illegal + FRoot + "/source/tab\\there",
        "[Warning] line\\nbreak: " + illegal + FRoot + "/source/line\\nbreak",
        "[Warning] Caf\\xe9: Folder left out - its name is not UTF-8 text: " + FRoot + "/source/Caf\\xe9",
    };

    const TRun scan = Run({"scan", "--root", FRoot});
    EXPECT_EQ(scan.Code, TExitCode::ecOk);
    const Lines scanLines = SplitLines(scan.Out);
    for (const std::string& warning : warnings)
        EXPECT_TRUE(Has(scanLines, warning)) << warning << "\n" << scan.Out;
    // The four left-out folders do not enter the count, which is just rtl and vcl, and they do not
    // change the exit code either.
    EXPECT_TRUE(Has(scanLines, "[OK] Scan complete: 2 folders, 0 with SBOM, 0 external vendor.")) << scan.Out;

    const TRun generate = Run({"generate", "--root", FRoot});
    EXPECT_EQ(generate.Code, TExitCode::ecOk) << generate.Out;
    const Lines generateLines = SplitLines(generate.Out);
    for (const std::string& warning : warnings)
        EXPECT_TRUE(Has(generateLines, warning)) << warning << "\n" << generate.Out;
    EXPECT_TRUE(Has(generateLines, "[OK] Done: 2 created, 0 skipped, 0 errors, 0 failed validation.")) << generate.Out;
    EXPECT_TRUE(FileExists(Sbom("rtl")));

    // JSON has to be UTF-8, so one raw byte from a folder name would make the whole report
    // unreadable to a strict parser.
    const TRun json = Run({"scan", "--json", "--root", FRoot});
    EXPECT_TRUE(IsValidUtf8(json.Out));
    ASSERT_TRUE(ParseJson(json.Out)) << json.Out;
    const TRun files = Run({"validate", "--json", FDir / "Caf\xe9.json"});
    EXPECT_TRUE(IsValidUtf8(files.Out));
    // The backslash appears twice in the output: the byte becomes the text \xe9 first, and JSON
    // then escapes that backslash.
    EXPECT_NE(files.Out.find("Caf\\\\xe9.json"), std::string::npos) << files.Out;
}
#endif

TEST(EscapeLogText, WritesControlCharactersAndBytesThatAreNotUtf8AsEscapes)
{
    // A backslash stays single, so the escaping cannot be undone: a text that already holds \x1b
    // as four characters looks like an escaped control character. The zero row needs its length of
    // 9, or the string would end after "zero". Bytes C2 9B are the control character U+009B and
    // get escaped, while C2 A0, the no-break space just past that range, is kept.
    const struct {
        std::string Text;
        std::string Escaped;
    } cases[] = {
        {"plain C:\\path", "plain C:\\path"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("zero\0kept", 9), "zero\\x00kept"},
        {"del\x7f", "del\\x7f"},
        {"csi\xc2\x9b", "csi\\u009b"},
        {"K\xc3\xb6ln \xc2\xa0", "K\xc3\xb6ln \xc2\xa0"},
        {"Caf\xe9", "Caf\\xe9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeLogText(c.Text), c.Escaped) << c.Text;
}

TEST_F(CliHostile, TextFromFilesCannotForgeLogLinesOrFields)
{
    ASSERT_EQ(Run({"generate", "--root", FRoot, "--library", "rtl"}).Code, TExitCode::ecOk);
    std::string forged = Testing::ReadAll(Sbom("rtl"));
    const std::string fake = "[OK] Validation done: 1 file(s) checked, 0 with findings.";
    // The library has no dependencies: its list is empty, with its closing bracket on a line of its own.
    const std::size_t dependsOn = forged.find("\"dependsOn\": [");
    ASSERT_NE(dependsOn, std::string::npos) << forged;
    const std::size_t end = forged.find(']', dependsOn);
    // Replaces everything from the key up to and including the closing bracket, hence the + 1. The
    // file gets the JSON escapes \r\n, not raw breaks, so it still parses and the real line break
    // only arises when the validator reads the string.
    forged.replace(dependsOn, end + 1 - dependsOn, "\"dependsOn\": [\"x\\r\\n" + fake + "\"]");
    const std::string file = FDir.Write("forged.json", forged);
    const TRun validate = Run({"validate", file});
    EXPECT_EQ(validate.Code, TExitCode::ecFailed);
    const Lines lines = SplitLines(validate.Out);
    EXPECT_FALSE(Has(lines, fake)) << validate.Out;
    // A break that got through would raise the number of lines, so the count catches a forged line
    // even if its text were altered. The finding in the middle quotes the reference with its break
    // escaped.
    ASSERT_EQ(lines.size(), 3u) << validate.Out;
    EXPECT_NE(lines[1].find("\"x\\r\\n" + fake + "\""), std::string::npos) << lines[1];

    // A tab would add a column to a TSV row, and the escape sequence would clear a terminal that
    // shows the log. The text reaches the log because it differs from the package's version.
    FDir.Write("Studio/37.0/source/rtl/version.txt", "1.0\tbeta\x1b[2J\n");
    const TRun tsv = Run({"--log-format", "tsv", "scan", "--root", FRoot});
    // The log's rows have four fields; after a blank line the library table's have six.
    std::size_t fields = 4;
    // Four fields mean three tabs and six mean five. A tab let through from version.txt would make
    // its row one too many.
    for (const std::string& line : SplitLines(tsv.Out)) {
        if (line.empty())
            fields = 6;
        else
            EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), fields - 1) << line;
    }
    EXPECT_NE(tsv.Out.find("version.txt (1.0\\tbeta\\x1b[2J) differs"), std::string::npos) << tsv.Out;
    EXPECT_EQ(tsv.Out.find('\x1b'), std::string::npos);

    FDir.Write("Studio/37.0/source/catalog.json",
               R"({"libraries": [{"folder": "rtl", "personality": "both\u0000x"}]})");
    const TRun zero = Run({"scan", "--root", FRoot});
    EXPECT_EQ(SplitLines(zero.Out), Lines{"[Error] Scan failed: Catalog libraries[0] (\"rtl\"): unknown personality "
                                          "\"both\\x00x\" (expected delphi|cppb|both): " +
                                          Testing::Native(FRoot + "/source/catalog.json")});
}

#ifndef _WIN32
// Opening a FIFO for reading blocks until something opens it for writing, which nothing does here.
// The tool has to look at the file's type before it opens it, or this test would hang.
TEST_F(CliHostile, AFifoGivenToValidateIsAFindingAtOnce)
{
    ASSERT_EQ(::mkfifo((FDir / "pipe.json").c_str(), 0644), 0);
    const TRun run = Run({"validate", FDir / "pipe.json"});
    EXPECT_EQ(run.Code, TExitCode::ecFailed);
    EXPECT_NE(run.Out.find("not a regular file (a FIFO)"), std::string::npos) << run.Out;
}
#endif

TEST_F(CliHostile, AnOutputThatCannotBeWrittenFailsTheRun)
{
    // A stream without a buffer is in a failed state from the start, so whatever is written to it
    // is lost.
    std::ostream broken(nullptr);
    std::ostringstream err;
    EXPECT_EQ(RunToolWith({"scan", "--json", "--root", FRoot}, broken, err), TExitCode::ecFailed);
    EXPECT_NE(err.str().find("the output could not be written"), std::string::npos) << err.str();
    std::ostringstream out;
    // Here the error stream is the broken one. A root that is not there would otherwise be a usage
    // error, but a message that cannot be delivered turns the result into a failure.
    EXPECT_EQ(RunToolWith({"scan", "--root", FDir / "nowhere"}, out, broken), TExitCode::ecFailed)
        << "a usage error that cannot be told";

#ifndef _WIN32
    // The whole program, as a shell runs it, with an output on which every write fails.
    for (const Lines& args : {Lines{"scan", "--json", "--root", FRoot}, Lines{"scan", "--root", FRoot}, Lines{"--help"},
                              Lines{"generate", "--root", FRoot}}) {
        Lines command = args;
        command.insert(command.begin(), LEDGERWICK_CLI_EXECUTABLE);
        Testing::TChildProcess child(command, "/dev/full", FDir / "err.txt");
        const Testing::TChildEnd end = child.Wait();
        EXPECT_TRUE(end.Exited) << args[0];
        EXPECT_EQ(end.ExitCode, 1) << args[0];
        EXPECT_NE(Testing::ReadAll(FDir / "err.txt").find("the output could not be written"), std::string::npos);
    }
#endif
}

// Ending a run by a signal is POSIX.
#ifndef _WIN32
// A run ended while it writes leaves each SBOM either as it was or complete, and no temporary file: the file is
// named only once it is whole.
TEST_F(CliHostile, SigtermDuringALargeGenerateLeavesNoTemporaryFile)
{
    // Three hundred folders, each with a description of 2000 characters, keep a run busy long
    // enough for a signal to arrive in the middle of it.
    constexpr int Libraries = 300;
    std::string catalog = R"({"libraries": [{"folder": "rtl", "bplPrefix": "rtl"})";
    for (int i = 0; i < Libraries; ++i) {
        const std::string name = "lib" + std::to_string(i);
        catalog += ",{\"folder\": \"" + name + "\", \"description\": \"" + std::string(2000, 'd') + "\"}";
        FDir.MakeDir("Studio/37.0/source/" + name);
    }
    FDir.Write("Studio/37.0/source/catalog.json", catalog + "]}");
    int ended = 0;
    for (int run = 0; run < 8; ++run) {
        // With --overwrite each run has the whole work to do again; otherwise the SBOMs that
        // earlier runs completed would be skipped and later runs would grow ever shorter.
        Testing::TChildProcess child({LEDGERWICK_CLI_EXECUTABLE, "generate", "--overwrite", "--root", FRoot},
                                     "/dev/null", "/dev/null");
        // The delays go from 20 to 125 ms in steps of 15, so that the signal meets different
        // moments of the run on machines of different speed.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * run));
        child.Signal(SIGTERM);
        const Testing::TChildEnd end = child.Wait();
        // Counts the runs that the signal itself ended. One that finished before its signal came
        // is not counted but its files are checked all the same.
        if (end.Signal == SIGTERM)
            ++ended;
        for (const TDirEntry& folder : ListDirectory(FRoot + "/source")) {
            if (!folder.IsDirectory)
                continue;
            for (const TDirEntry& file : ListDirectory(FRoot + "/source/" + folder.Name)) {
                EXPECT_EQ(file.Name.find(".ledgerwick-"), std::string::npos) << folder.Name << "/" << file.Name;
                // A folder without an SBOM is fine, as the run may have ended before reaching it.
                // One that is there must parse, which a file cut off in the middle would not.
                if (EndsWith(file.Name, ".CDX.json")) {
                    EXPECT_TRUE(ParseJson(Testing::ReadAll(FRoot + "/source/" + folder.Name + "/" + file.Name)))
                        << file.Name << " is whole";
                }
            }
        }
    }
    EXPECT_GT(ended, 0) << "no run was ended while it wrote; the installation is too small to show anything";
}
#endif

}  // namespace
}  // namespace Ledgerwick
