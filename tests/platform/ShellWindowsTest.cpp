#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    const std::string recorded = Testing::AwaitRenamedFile(record);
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
