#include "platform/WindowsCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ledgerwick {
namespace {

using TArguments = std::vector<std::string>;

TEST(WindowsCommandLineTest, ArgumentsFollowTheCRunTimeButAQuotedFolderKeepsItsTrailingBackslash)
{
    struct TCase {
        const char* Line;
        TArguments Arguments;
    };
    const TCase cases[] = {
        // A folder as cmd scripts write it, "%ROOT%\": the backslash stays and nothing after it is swallowed.
        {R"(tool scan --root "C:\x\" --check)", {"tool", "scan", "--root", R"(C:\x\)", "--check"}},
        {R"(tool "C:\x\" --library "Sample Tools")", {"tool", R"(C:\x\)", "--library", "Sample Tools"}},
        {R"(tool "C:\x\")", {"tool", R"(C:\x\)"}},
        {"tool \"C:\\x\\\"\t--check", {"tool", R"(C:\x\)", "--check"}},
        {R"(tool "\\server\share\" x)", {"tool", R"(\\server\share\)", "x"}},
        {R"(tool "C:\Çédille 日本\" --check)", {"tool", R"(C:\Çédille 日本\)", "--check"}},
        {R"(tool "a\\\" b)", {"tool", R"(a\\)", "b"}},
        // As the C run time reads them.
        {R"(tool "C:\x\\" --check)", {"tool", R"(C:\x\)", "--check"}},
        {R"(tool "a\"b")", {"tool", R"(a"b)"}},
        {R"(tool a\"b)", {"tool", R"(a"b)"}},
        {R"(tool a\\\"b)", {"tool", R"(a\"b)"}},
        {R"(tool "a \"b"" c")", {"tool", R"(a "b" c)"}},
        {R"(tool "say ""hi"" now")", {"tool", R"(say "hi" now)"}},
        {R"(tool \\server\share C:\x\)", {"tool", R"(\\server\share)", R"(C:\x\)"}},
        {R"(tool "a"b"c d" e)", {"tool", "abc d", "e"}},
        {R"(tool "" x)", {"tool", "", "x"}},
        {"tool   a \t ", {"tool", "a"}},
        {R"(tool "open to the end)", {"tool", "open to the end"}},
        // The program's name takes its backslashes as they are and ends at its closing quotation mark.
        {R"("C:\Program Files\x\tool.exe" --help)", {R"(C:\Program Files\x\tool.exe)", "--help"}},
        {R"(C:\x\tool.exe)", {R"(C:\x\tool.exe)"}},
        {"", {""}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitWindowsCommandLine(c.Line), c.Arguments) << c.Line;
}

}  // namespace
}  // namespace Ledgerwick
