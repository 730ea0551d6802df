#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/win32/WideText.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/win32/ConsoleOfItsOwnWin32.h"

namespace Ledgerwick {
namespace {

// The tool as a user who types a command into a console window meets it: the test takes a console of its own,
// starts the tool with nothing redirected and no handle inherited, so that the tool finds that console as its
// standard output and error, and reads back what the console shows once the tool has ended.

/// Runs the command line in the console of the process; answers its exit code, or -1 when it did not start or
/// did not end within two minutes.
long RunInConsole(const std::string& aProgram, const std::string& aCommandLine)
{
    const std::wstring program = Utf8ToWide(aProgram);
    std::wstring commandLine = Utf8ToWide(aCommandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process) == 0)
        return -1;
    ::CloseHandle(process.hThread);
    DWORD code = 0;
    if (::WaitForSingleObject(process.hProcess, 120'000) != WAIT_OBJECT_0 ||
        ::GetExitCodeProcess(process.hProcess, &code) == 0) {
        ::TerminateProcess(process.hProcess, 1);
        code = static_cast<DWORD>(-1);
    }
    ::CloseHandle(process.hProcess);
    return static_cast<long>(code);
}

TEST(ToolInAConsole, ALogLineWithTextBeyondAsciiReadsBackIntactAndTheConsoleIsLeftAsItWas)
{
    Testing::TTempDir dir;
    // The sample installation is built below an ASCII name and then moved below one that no ANSI code page holds,
    // so that the tool's log line naming the catalog carries it.
    const std::string built = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), dir / "sample");
    const std::string folder = dir / "Çédille 日本語";
    std::filesystem::rename(Testing::FsPath(dir / "sample"), Testing::FsPath(folder));
    const std::string root = folder + built.substr((dir / "sample").size());

    Testing::TConsoleOfItsOwn console;
    ASSERT_NE(console.Output(), INVALID_HANDLE_VALUE)
        << "no console with a screen buffer (under Wine the test needs a display)";
    const UINT codePage = ::GetConsoleOutputCP();
    DWORD mode = 0;
    ASSERT_NE(::GetConsoleMode(console.Output(), &mode), 0);

    // Without colours: Wine's console takes the mode that carries out colour sequences and then shows them as
    // text. The tool switches the mode on all the same, and the test sees it switched back.
    const std::string tool = Testing::Native(LEDGERWICK_CLI_EXECUTABLE);
    ASSERT_EQ(RunInConsole(tool, "\"" + tool + "\" --color never scan --root \"" + root + "\""), 0);

    const std::string shown = console.Text();
    const std::string line = "[Info] Catalog: " + root + "\\source\\catalog.json";
    EXPECT_NE(shown.find(line), std::string::npos) << "expected " << line << "\nThe console shows:\n" << shown;
    EXPECT_EQ(::GetConsoleOutputCP(), codePage);
    DWORD modeAfter = 0;
    ASSERT_NE(::GetConsoleMode(console.Output(), &modeAfter), 0);
    EXPECT_EQ(modeAfter, mode);
}

}  // namespace
}  // namespace Ledgerwick
