/*
 * Starts a small recorder program through StartElevated and compares the file it leaves with the
 * parameters and working folder that were passed. A second test covers a program that does not
 * exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ElevatedStart.h"
#include "tests/fixtures/Environment.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// The shell's "runas" start of a program that records what it was given.
TEST(StartElevated, EachParameterArrivesAsOneArgumentInTheWorkingFolder)
{
    Testing::TTempDir dir;
    const std::string record = dir / "record.txt";
    Testing::TScopedEnvironment environment;
    // This must come before the start: without the variable the recorder ends with code 2 and
    // writes nothing.
    environment.Set("LEDGERWICK_RESTART_RECORD", record);
    // On Windows a backslash before a quote escapes it, so parameters that end in one could
    // swallow their closing quote.
    const std::vector<std::string> parameters = {
        "/noelevate", "two words", "", "quote\"d", "back\\slash", "trailing\\", "both \\\" kinds\\", "$(touch x)", "*"};
    ASSERT_EQ(StartElevated(Testing::Native(LEDGERWICK_RECORDER), parameters, dir.Path()), TElevatedStart::esStarted);
    const std::string recorded = Testing::AwaitRenamedFile(record);
    std::string expected;
    for (const std::string& parameter : parameters)
        expected += parameter + "\n";
    EXPECT_EQ(recorded.empty() ? "(the program did not run)" : recorded, expected + dir.Path() + "\n");
}

TEST(StartElevated, AProgramThatIsNotThereIsNotStarted)
{
    Testing::TTempDir dir;
    EXPECT_EQ(StartElevated(dir / "missing.exe", {}, dir.Path()), TElevatedStart::esFailed);
}

}  // namespace
}  // namespace Ledgerwick
