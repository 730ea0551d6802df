#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/WideText.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// The tool started with a command line as cmd hands it over, quotation marks and backslashes as typed, so that
// what the tool reads is what the system's own GetCommandLineW gives it.

struct TToolRun {
    long ExitCode = -1;
    std::string Output;
};

/// Runs the command line with standard output and error going to a file; the exit code is -1 when the tool did
/// not start or did not end within two minutes.
TToolRun RunCommandLine(const std::string& aProgram, const std::string& aCommandLine, const std::string& aOutput)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const HANDLE output = ::CreateFileW(Utf8ToWide(aOutput).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return {};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    const std::wstring program = Utf8ToWide(aProgram);
    std::wstring commandLine = Utf8ToWide(aCommandLine);
    TToolRun run;
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                         nullptr, &startup, &process) != 0) {
        ::CloseHandle(process.hThread);
        DWORD code = 0;
        if (::WaitForSingleObject(process.hProcess, 120'000) == WAIT_OBJECT_0 &&
            ::GetExitCodeProcess(process.hProcess, &code) != 0)
            run.ExitCode = static_cast<long>(code);
        else
            ::TerminateProcess(process.hProcess, 1);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(output);
    std::ifstream in(Testing::FsPath(aOutput), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.Output = text.str();
    return run;
}

// The library table, from its header on: the log lines above it name the root as it was given.
std::string LibraryTable(const std::string& aOutput)
{
    const std::size_t header = aOutput.find("Folder");
    return header == std::string::npos ? std::string() : aOutput.substr(header);
}

class ToolCommandLine : public testing::Test {
protected:
    Testing::TTempDir Dir;
    std::string Tool = Testing::Native(LEDGERWICK_CLI_EXECUTABLE);
    std::string Root = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), Dir / "sample");

    // A file of its own for each run: under Wine the handle the last child inherited may outlive it a little.
    TToolRun Run(const std::string& aArguments)
    {
        return RunCommandLine(Tool, "\"" + Tool + "\" " + aArguments,
                              Dir / ("output" + std::to_string(++FRuns) + ".txt"));
    }

private:
    int FRuns = 0;
};

TEST_F(ToolCommandLine, AQuotedRootWithATrailingBackslashIsTheRootAndTheOptionsAfterItStay)
{
    // The same command with the root written plainly is the judge of what the tool should answer.
    const TToolRun plain = Run("scan --root \"" + Root + "\" --check");
    ASSERT_NE(plain.ExitCode, -1);
    ASSERT_NE(LibraryTable(plain.Output), "") << plain.Output;
    const TToolRun cmdStyle = Run("scan --root \"" + Root + "\\\" --check");
    EXPECT_EQ(cmdStyle.ExitCode, plain.ExitCode) << cmdStyle.Output;
    EXPECT_EQ(LibraryTable(cmdStyle.Output), LibraryTable(plain.Output));

    const TToolRun json = Run("scan --root \"" + Root + "\\\" --json");
    EXPECT_EQ(json.ExitCode, 0) << json.Output;
    EXPECT_EQ(json.Output.substr(0, 1), "{") << json.Output;
}

TEST_F(ToolCommandLine, AQuotedLibraryNameAfterAQuotedRootStaysOneArgument)
{
    const TToolRun run = Run("generate --root \"" + Root + "\\\" --library \"Sample Tools\"");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("Sample Tools"), std::string::npos) << run.Output;
}

}  // namespace
}  // namespace Ledgerwick
