/*
 * Checks how TElevation keeps the mark that makes Windows always run a program as administrator:
 * the RUNASADMIN token in a registry value named after the executable's path. SetAlwaysRunAsAdmin
 * rewrites the current user's value, and AlwaysRunAsAdminScope reports whether the machine, the
 * user or neither carries the mark. The tests prepare values in either hive, call these two and
 * read the registry back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "elevation/Ledgerwick.Elevation.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"

#ifndef _WIN32
#include "tests/fixtures/Environment.h"
#endif

namespace Ledgerwick {
namespace {

// The same path is opened under both the current user and the local machine.
const std::string Layers = "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";

// The marks of the test executable itself, in a registry of the test's own.
class AlwaysAdminMark : public ::testing::Test {
protected:
    // Creates the key if need be. The value's name is the path of the running test executable, the
    // same one under which the code being tested looks for its mark.
    static void Put(TRegHive aHive, const std::string& aText)
    {
        const auto key = OpenRegistryKey(aHive, Layers, TRegAccess::raReadWriteCreate);
        ASSERT_TRUE(key);
        key->WriteString(OwnExecutablePath(), aText);
    }
    // Gives nothing both when the key is missing and when only the value is; a test that must tell
    // these apart opens the key itself.
    static std::optional<std::string> Get(TRegHive aHive)
    {
        const auto key = OpenRegistryKey(aHive, Layers, TRegAccess::raRead);
        if (!key)
            return std::nullopt;
        const auto value = key->ReadValue(OwnExecutablePath());
        return value ? std::optional(value->Text) : std::nullopt;
    }
    Testing::TTestRegistry FRegistry;
};

TEST_F(AlwaysAdminMark, SettingAndRemovingRewritesTheLayers)
{
    // The rewritten value starts with a single ~, keeps the other layers in their order and puts
    // RUNASADMIN last. For example, runasadmin ~ RunAsAdmin WIN7RTM loses both spellings of the
    // mark and its ~, which leaves WIN7RTM, and becomes ~ WIN7RTM RUNASADMIN. If no layer is left
    // after a removal, the value is deleted instead of being stored as a bare ~.
    const struct {
        std::optional<std::string> Before;
        bool Mark;
        std::optional<std::string> After;  // nothing: the value is gone
    } cases[] = {
        {std::nullopt, true, "~ RUNASADMIN"},
        {"HIGHDPIAWARE", true, "~ HIGHDPIAWARE RUNASADMIN"},
        {"~ HIGHDPIAWARE RUNASADMIN", false, "~ HIGHDPIAWARE"},
        {"~ RUNASADMIN", false, std::nullopt},
        {"~ RUNASADMIN", true, "~ RUNASADMIN"},
        {"~  HIGHDPIAWARE   DISABLEDXMAXIMIZEDWINDOWEDMODE ", true,
         "~ HIGHDPIAWARE DISABLEDXMAXIMIZEDWINDOWEDMODE RUNASADMIN"},
        {"runasadmin ~ RunAsAdmin WIN7RTM", true, "~ WIN7RTM RUNASADMIN"},
        {"RUNASADMIN HIGHDPIAWARE ~", false, "~ HIGHDPIAWARE"},
        {"\"Layer With Blanks\" \"say \"\"hi\"\"\"", true, "~ \"Layer With Blanks\" \"say \"\"hi\"\"\" RUNASADMIN"},
        {"\"~\" \"RUNASADMIN\"", false, std::nullopt},
        // A quotation mark alone quotes the token too, or one that begins with it would lose it when read back.
        {"\"a\"\"b\"", true, "~ \"a\"\"b\" RUNASADMIN"},
        {"\"\"\"lead\" WIN7RTM", false, "~ \"\"\"lead\" WIN7RTM"},
        {"", true, "~ RUNASADMIN"},
        {"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, Layers, TRegAccess::raReadWriteCreate);
        ASSERT_TRUE(key);
        // All cases share one registry, so each first puts the value into its own starting state;
        // the check before the deletion covers a value that is not there yet.
        if (c.Before)
            key->WriteString(OwnExecutablePath(), *c.Before);
        else if (key->ValueExists(OwnExecutablePath()))
            key->DeleteValue(OwnExecutablePath());
        TElevation::SetAlwaysRunAsAdmin(c.Mark);
        EXPECT_EQ(Get(TRegHive::rhCurrentUser), c.After) << c.Before.value_or("(no value)") << " / " << c.Mark;
    }
}

TEST_F(AlwaysAdminMark, TheMachineWideMarkWinsAndIsNeverRemoved)
{
    EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasNone);
    Put(TRegHive::rhLocalMachine, "~ RUNASADMIN");
    EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasMachine);
    // With both marks present the machine's is the one reported.
    Put(TRegHive::rhCurrentUser, "~ RUNASADMIN");
    EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasMachine);

    // Only the user's value goes. The scope therefore stays at machine even after a removal that
    // worked.
    TElevation::SetAlwaysRunAsAdmin(false);
    EXPECT_EQ(Get(TRegHive::rhCurrentUser), std::nullopt);
    EXPECT_EQ(Get(TRegHive::rhLocalMachine), "~ RUNASADMIN");
    EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasMachine);
}

TEST_F(AlwaysAdminMark, AnyMentionOfTheLayerInAnyCaseCountsAsMarked)
{
    // Reading looks for the name anywhere in the text and ignores case, so even XRUNASADMINX
    // counts. This is looser than the rewriting, which works on whole tokens.
    for (const char* text : {"~ runasadmin", "RunAsAdmin", "~ XRUNASADMINX", "\"RUNASADMIN with blanks\""}) {
        Put(TRegHive::rhCurrentUser, text);
        EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasUser) << text;
    }
    // A blank inside the name breaks the match.
    for (const char* text : {"~ HIGHDPIAWARE", "", "RUNAS ADMIN"}) {
        Put(TRegHive::rhCurrentUser, text);
        EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasNone) << text;
    }
}

TEST_F(AlwaysAdminMark, RemovingAMarkThatDoesNotExistLeavesTheLayersKeyCreated)
{
    // Opening for reading does not create the key, so this shows that the test starts without one.
    ASSERT_EQ(OpenRegistryKey(TRegHive::rhCurrentUser, Layers, TRegAccess::raRead), nullptr);
    TElevation::SetAlwaysRunAsAdmin(false);
    const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, Layers, TRegAccess::raRead);
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->ValueExists(OwnExecutablePath()));
    // The machine's key must not be created along with the user's.
    EXPECT_EQ(OpenRegistryKey(TRegHive::rhLocalMachine, Layers, TRegAccess::raRead), nullptr);
}

TEST_F(AlwaysAdminMark, AValueOfAnotherTypeIsNoMarkAndIsLeftAlone)
{
    // A number under the executable's name cannot hold layers: it reads as unmarked, and setting
    // the mark must not replace it with text.
    FRegistry.SetValue(TRegHive::rhCurrentUser, Layers, OwnExecutablePath(), Testing::NumberValue(1));
    EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasNone);
    TElevation::SetAlwaysRunAsAdmin(true);
    const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, Layers, TRegAccess::raRead);
    ASSERT_TRUE(key);
    const auto value = key->ReadValue(OwnExecutablePath());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Type, TRegType::rtDword);
    EXPECT_EQ(value->Number, 1u);
}

#ifndef _WIN32
// Only the registry file can refuse every write: it does so when it is not JSON, so as to lose nothing of it.
TEST(AlwaysAdminMarkFile, AnUnwritableRegistryChangesNothingAndReportsNothing)
{
    Testing::TTempDir dir;
    const std::string file = dir.Write("registry.json", "not JSON");
    Testing::TScopedEnvironment environment;
    // Points the registry at the file just written, whose content cannot be parsed.
    environment.Set("LEDGERWICK_REGISTRY", file);
    // The failed write is swallowed, so a caller learns of it only by asking for the scope
    // afterwards, which still says none.
    EXPECT_NO_THROW(TElevation::SetAlwaysRunAsAdmin(true));
    EXPECT_EQ(Testing::ReadAll(file), "not JSON");
    EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasNone);
}
#endif

}  // namespace
}  // namespace Ledgerwick
