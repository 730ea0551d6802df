#include <gtest/gtest.h>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "tests/fixtures/Environment.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TScopedEnvironment;
using Testing::TTempDir;

TEST(MajorVersionOf, ReadsTheTextBeforeTheFirstDot)
{
    struct Case {
        const char* Name;
        int Major;
    };
    const Case cases[] = {
        {"37.0", 37}, {"37", 37},   {"37.0.1", 37}, {"-5.0", -5},         {"Test", -1},
        {"", -1},     {".5", -1},   {"x.0", -1},    {"2147483648.0", -1}, {"2147483647.9", 2147483647},
        {" 3.0", -1}, {"3 .0", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TBdsInfo::MajorVersionOf(c.Name), c.Major) << c.Name;
}

// Writes a registry file naming installation folders, some of which exist below the temporary folder.
class DetectStudioRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        FEnvironment.Set("LEDGERWICK_REGISTRY", FDir / "registry.json");
        for (const char* name : {"22.0", "23.0", "23.1", "37.0", "10.0"})
            FDir.MakeDir(std::string("studio/") + name);
    }
    std::string Root(const std::string& aName) const { return FDir / ("studio/" + aName); }
    // aEntries: version name and RootDir value object, as JSON text.
    static std::string Hive(const std::vector<std::pair<std::string, std::string>>& aEntries)
    {
        std::string json = "{";
        for (const auto& [name, value] : aEntries) {
            if (json.size() > 1)
                json += ", ";
            json += "\"Software\\\\Embarcadero\\\\BDS\\\\" + name + "\": " + value;
        }
        return json + "}";
    }
    static std::string RootDir(const std::string& aPath, const std::string& aType = "REG_SZ")
    {
        return R"({"RootDir": {"type": ")" + aType + R"(", "data": ")" + aPath + "\"}}";
    }
    void WriteRegistry(const std::string& aCurrentUser, const std::string& aMachine) const
    {
        FDir.Write("registry.json",
                   R"({"HKEY_CURRENT_USER": )" + aCurrentUser + R"(, "HKEY_LOCAL_MACHINE": )" + aMachine + "}");
    }

    TTempDir FDir;
    TScopedEnvironment FEnvironment;
};

TEST_F(DetectStudioRoot, TheCurrentUserComesBeforeTheMachine)
{
    WriteRegistry(Hive({{"23.0", RootDir(Root("23.0"))}}), Hive({{"37.0", RootDir(Root("37.0"))}}));
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), Root("23.0"));
    WriteRegistry(Hive({{"37.0", RootDir(Root("missing"))}}), Hive({{"37.0", RootDir(Root("37.0"))}}));
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), Root("37.0"));
    WriteRegistry("{}", Hive({{"22.0", RootDir(Root("22.0"))}}));
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), Root("22.0"));
}

TEST_F(DetectStudioRoot, TheHighestMajorWithAnExistingFolderWins)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Versions;
        std::string Expected;
    };
    const Case cases[] = {
        {"highest in any order",
         {{"22.0", RootDir(Root("22.0"))}, {"37.0", RootDir(Root("37.0"))}, {"10.0", RootDir(Root("10.0"))}},
         Root("37.0")},
        {"a missing folder is skipped",
         {{"22.0", RootDir(Root("22.0"))}, {"37.0", RootDir(Root("gone"))}},
         Root("22.0")},
        {"equal majors: the first enumerated",
         {{"23.1", RootDir(Root("23.1"))}, {"23.0", RootDir(Root("23.0"))}},
         Root("23.1")},
        {"one trailing separator removed", {{"37.0", RootDir(Root("37.0") + "/")}}, Root("37.0")},
        {"only one trailing separator removed", {{"37.0", RootDir(Root("37.0") + "//")}}, Root("37.0") + "/"},
        {"names that are no numbers are ignored",
         {{"Test", RootDir(Root("37.0"))}, {"22.0", RootDir(Root("22.0"))}},
         Root("22.0")},
        {"no RootDir",
         {{"37.0", R"({"Other": {"type": "REG_SZ", "data": "x"}})"}, {"22.0", RootDir(Root("22.0"))}},
         Root("22.0")},
        {"RootDir not a string",
         {{"37.0", R"({"RootDir": {"type": "REG_DWORD", "data": 1}})"}, {"22.0", RootDir(Root("22.0"))}},
         Root("22.0")},
        {"an expandable string counts", {{"37.0", RootDir(Root("37.0"), "REG_EXPAND_SZ")}}, Root("37.0")},
        {"an empty RootDir", {{"37.0", RootDir("")}, {"22.0", RootDir(Root("22.0"))}}, Root("22.0")},
        {"a file is no folder", {{"37.0", RootDir(FDir / "registry.json")}}, ""},
        {"no versions", {}, ""},
    };
    for (const auto& c : cases) {
        WriteRegistry(Hive(c.Versions), "{}");
        EXPECT_EQ(TBdsInfo::DetectStudioRoot(), c.Expected) << c.Name;
    }
}

TEST_F(DetectStudioRoot, NoRegistryGivesNothing)
{
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), "");
    FDir.Write("registry.json", "not json");
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), "");
}

}  // namespace
}  // namespace Ledgerwick
