#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Shell.h"
#include "tests/fixtures/Environment.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// The shell's "runas" start of a program that records what it was given.
TEST(ShellStartElevated, EachParameterArrivesAsOneArgumentInTheWorkingFolder)
{
    Testing::TTempDir dir;
    const std::string record = dir / "record.txt";
    Testing::TScopedEnvironment environment;
    environment.Set("LEDGERWICK_RESTART_RECORD", record);
    const std::vector<std::string> parameters = {
        "/noelevate", "two words", "", "quote\"d", "back\\slash", "trailing\\", "both \\\" kinds\\", "$(touch x)", "*"};
    ASSERT_TRUE(ShellStartElevated(Testing::Native(LEDGERWICK_RECORDER), parameters, dir.Path()));
    // The recorder's rename keeps the file open with delete access for a moment after the new name appears, and a
    // reader that does not share delete is refused until then; so the wait is for a record that reads back, which
    // a whole one never fails to do, as it ends with the working folder.
    std::string recorded;
    for (int i = 0; i < 1000 && recorded.empty(); ++i) {
        if (FileExists(record))
            recorded = Testing::ReadAll(record);
        if (recorded.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string expected;
    for (const std::string& parameter : parameters)
        expected += parameter + "\n";
    EXPECT_EQ(recorded.empty() ? "(the program did not run)" : recorded, expected + dir.Path() + "\n");
}

TEST(ShellStartElevated, AProgramThatIsNotThereIsNotStarted)
{
    Testing::TTempDir dir;
    EXPECT_FALSE(ShellStartElevated(dir / "missing.exe", {}, dir.Path()));
}

}  // namespace
}  // namespace Ledgerwick
