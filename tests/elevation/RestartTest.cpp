#include <gtest/gtest.h>
#include <sys/stat.h>

#include "elevation/Ledgerwick.Elevation.h"
#include "elevation/StartupPrompt.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Registry.h"
#include "tests/fixtures/Environment.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// A PATH whose only pkexec records its arguments and working folder, one a line, into a file.
class Restart : public ::testing::Test {
protected:
    void SetUp() override
    {
        FEnvironment.Set("PATH", FDir.MakeDir("bin"));
        FEnvironment.Set("LEDGERWICK_RESTART_RECORD", FRecord);
        FEnvironment.Set("LEDGERWICK_REGISTRY", FDir / "registry.json");
    }
    void InstallPkexec() const
    {
        const std::string script =
            FDir.Write("bin/pkexec", "#!/bin/sh\n"
                                     "{ printf '%s\\n' \"$@\"; pwd; } > \"$LEDGERWICK_RESTART_RECORD.part\"\n"
                                     "/bin/mv \"$LEDGERWICK_RESTART_RECORD.part\" \"$LEDGERWICK_RESTART_RECORD\"\n");
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    }
    // The stand-in runs on its own; its record appears whole, once it is done.
    std::string Recorded() const
    {
        const std::string record = Testing::AwaitRenamedFile(FRecord);
        return record.empty() ? "(pkexec did not run)" : record;
    }

    Testing::TTempDir FDir;
    std::string FRecord = FDir / "record.txt";
    Testing::TScopedEnvironment FEnvironment;
};

TEST_F(Restart, StartsTheOwnExecutableThroughPkexecInItsFolder)
{
    InstallPkexec();
    const std::string self = OwnExecutablePath();
    ASSERT_TRUE(TElevation::RestartElevated());
    EXPECT_EQ(Recorded(), self + "\n" + ExtractFileDir(self) + "\n");
}

TEST_F(Restart, ParametersArriveAsSeparateArgumentsUntouchedByAnyShell)
{
    InstallPkexec();
    ASSERT_TRUE(TElevation::RestartElevated({"/noelevate", "two words", "$(touch pwned)", "*"}));
    const std::string self = OwnExecutablePath();
    EXPECT_EQ(Recorded(), self + "\n/noelevate\ntwo words\n$(touch pwned)\n*\n" + ExtractFileDir(self) + "\n");
    EXPECT_FALSE(FileExists(ExtractFileDir(self) + "/pwned"));
}

TEST_F(Restart, WithoutPkexecTheRestartFailsAndAnAlwaysMarkStays)
{
    EXPECT_FALSE(TElevation::RestartElevated());

    TStartupServices services = TStartupServices::Standard();
    services.IsElevated = [] { return false; };
    services.AskElevationOnStartup = [] { return true; };
    services.SetAskElevationOnStartup = [](bool) {};
    services.ShowPrompt = [](const TStartupPromptContent&) {
        return TStartupPromptResult{true, TStartupChoice::scAlwaysAdmin, false};
    };
    EXPECT_TRUE(TElevation::EnsureStartupElevation({}, services));
    EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasUser);
}

}  // namespace
}  // namespace Ledgerwick
