/*
 * Checks how TBdsInfo reads a major version from a key name and how it picks the studio folder
 * among registered installations. The fixture writes version keys into a test registry through
 * Detect and Register, then calls DetectStudioRoot, which takes no arguments and finds the
 * registry by itself. The folders those keys name lie below a temporary directory.
 */
#include <gtest/gtest.h>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "platform/Path.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"

#ifndef _WIN32
#include "tests/fixtures/Environment.h"
#endif

namespace Ledgerwick {
namespace {

using Testing::TTempDir;
using Testing::TTestRegistry;
#ifndef _WIN32
using Testing::TScopedEnvironment;
#endif

TEST(MajorVersionOf, ReadsTheTextBeforeTheFirstDot)
{
    struct Case {
        const char* Name;
        int Major;
    };
    // The text up to the first dot must form an int as it stands: 2147483647.9 gives 2147483647,
    // while 2147483648.0 is one too large and gives -1. Spaces before or after the digits also
    // give -1, but a leading minus is accepted.
    const Case cases[] = {
        {"37.0", 37}, {"37", 37},   {"37.0.1", 37}, {"-5.0", -5},         {"Test", -1},
        {"", -1},     {".5", -1},   {"x.0", -1},    {"2147483648.0", -1}, {"2147483647.9", 2147483647},
        {" 3.0", -1}, {"3 .0", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TBdsInfo::MajorVersionOf(c.Name), c.Major) << c.Name;
}

// Installation keys in a registry of the test's own, naming folders some of which exist below the temporary
// folder.
class DetectStudioRoot : public ::testing::Test {
protected:
    struct TVersionKey {
        std::string Name;
        TRegValue Value;
        std::string ValueName = "RootDir";
    };
    using TKeys = std::vector<TVersionKey>;

    void SetUp() override
    {
        // Names that tests use but this list lacks, such as missing and gone, stand for folders
        // that do not exist.
        for (const char* name : {"22.0", "23.0", "23.1", "37.0", "10.0"})
            FDir.MakeDir(std::string("studio/") + name);
    }
    std::string Root(const std::string& aName) const { return FDir / ("studio/" + aName); }
    static TRegValue RootDir(const std::string& aPath, TRegType aType = TRegType::rtString)
    {
        return Testing::StringValue(aPath, aType);
    }
    static void Register(const TTestRegistry& aRegistry, TRegHive aHive, const TKeys& aKeys)
    {
        for (const TVersionKey& key : aKeys)
            aRegistry.SetValue(aHive, "Software\\Embarcadero\\BDS\\" + key.Name, key.ValueName, key.Value);
    }
    // Makes a new registry for each call, so that no case sees the keys of another. The registry
    // has to stay alive until DetectStudioRoot has returned.
    static std::string Detect(const TKeys& aCurrentUser, const TKeys& aMachine)
    {
        const TTestRegistry registry;
        Register(registry, TRegHive::rhCurrentUser, aCurrentUser);
        Register(registry, TRegHive::rhLocalMachine, aMachine);
        return TBdsInfo::DetectStudioRoot();
    }

    TTempDir FDir;
};

TEST_F(DetectStudioRoot, TheCurrentUserComesBeforeTheMachine)
{
    // The hive decides before the version: 23.0 of the current user beats 37.0 of the machine. The
    // machine's keys count once the user's lead to no existing folder, as in the second check.
    EXPECT_EQ(Detect({{"23.0", RootDir(Root("23.0"))}}, {{"37.0", RootDir(Root("37.0"))}}), Root("23.0"));
    EXPECT_EQ(Detect({{"37.0", RootDir(Root("missing"))}}, {{"37.0", RootDir(Root("37.0"))}}), Root("37.0"));
    EXPECT_EQ(Detect({}, {{"22.0", RootDir(Root("22.0"))}}), Root("22.0"));
}

TEST_F(DetectStudioRoot, TheHighestMajorWithAnExistingFolderWins)
{
    const std::string separator(1, PathDelim);
    struct Case {
        const char* Name;
        TKeys Versions;
        std::string Expected;
    };
    // A higher version without a usable folder is passed over and does not end the search, so 22.0
    // is found behind a 37.0 whose RootDir is absent, empty or a number. Of two trailing
    // separators one is removed and the other stays in the result.
    const Case cases[] = {
        {"highest in any order",
         {{"22.0", RootDir(Root("22.0"))}, {"37.0", RootDir(Root("37.0"))}, {"10.0", RootDir(Root("10.0"))}},
         Root("37.0")},
        {"a missing folder is skipped",
         {{"22.0", RootDir(Root("22.0"))}, {"37.0", RootDir(Root("gone"))}},
         Root("22.0")},
        {"one trailing separator removed", {{"37.0", RootDir(Root("37.0") + separator)}}, Root("37.0")},
        {"only one trailing separator removed",
         {{"37.0", RootDir(Root("37.0") + separator + separator)}},
         Root("37.0") + separator},
        {"names that are no numbers are ignored",
         {{"Test", RootDir(Root("37.0"))}, {"22.0", RootDir(Root("22.0"))}},
         Root("22.0")},
        {"no RootDir", {{"37.0", RootDir("x"), "Other"}, {"22.0", RootDir(Root("22.0"))}}, Root("22.0")},
        {"RootDir not a string", {{"37.0", Testing::NumberValue(1)}, {"22.0", RootDir(Root("22.0"))}}, Root("22.0")},
        {"an expandable string counts", {{"37.0", RootDir(Root("37.0"), TRegType::rtExpandString)}}, Root("37.0")},
        {"an empty RootDir", {{"37.0", RootDir("")}, {"22.0", RootDir(Root("22.0"))}}, Root("22.0")},
        {"a file is no folder", {{"37.0", RootDir(FDir.Write("file.txt", ""))}}, ""},
        {"no versions", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Detect(c.Versions, {}), c.Expected) << c.Name;
}

// The registry file enumerates keys in the order they were written, Windows in its own order.
TEST_F(DetectStudioRoot, OfEqualMajorsTheFirstEnumeratedWins)
{
    const TTestRegistry registry;
    // Both names have major 23, so the part after the dot must not decide.
    Register(registry, TRegHive::rhCurrentUser, {{"23.1", RootDir(Root("23.1"))}, {"23.0", RootDir(Root("23.0"))}});
    // Asks the registry for its order instead of assuming one, so the expectation holds on each
    // platform.
    const auto versions =
        OpenRegistryKey(TRegHive::rhCurrentUser, "\\Software\\Embarcadero\\BDS", TRegAccess::raRead, TRegView::rv32);
    ASSERT_TRUE(versions);
    const std::vector<std::string> names = versions->SubKeyNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), Root(names.front()));
}

TEST_F(DetectStudioRoot, NoInstallationKeyGivesNothing)
{
    // At first the BDS key is absent, then it is there without subkeys.
    const TTestRegistry registry;
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), "");
    registry.CreateKey(TRegHive::rhCurrentUser, "Software\\Embarcadero\\BDS");
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), "");
}

#ifndef _WIN32
TEST_F(DetectStudioRoot, ARegistryFileThatIsNoJsonGivesNothing)
{
    // The file exists but cannot be parsed; this must end in an empty result, not in an exception.
    TScopedEnvironment environment;
    environment.Set("LEDGERWICK_REGISTRY", FDir.Write("registry.json", "not json"));
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), "");
}
#endif

}  // namespace
}  // namespace Ledgerwick
