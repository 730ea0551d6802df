/*
 * Checks how the application settings are read from and written to one key of the current user's
 * registry, and what a getter returns when its value is missing, malformed or of another type. The
 * fixture goes round the settings class: it places raw values and reads raw values back, so
 * getters and setters are proved separately and not only against each other. Window placement is
 * read as one unit that either succeeds or comes back cleared. The last part built off Windows
 * only swaps the fixture for a registry file named by an environment variable, to make every write
 * fail.
 */
#include <gtest/gtest.h>

#include "app/Ledgerwick.AppSettings.h"
#include "platform/Registry.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"

#ifndef _WIN32
#include "tests/fixtures/Environment.h"
#endif

namespace Ledgerwick {
namespace {

// Must name the key that the settings class uses; otherwise Store would put values where no getter
// looks.
const char* const Key = "\\Software\\Corvanel\\Ledgerwick";

using Testing::NumberValue;
using Testing::StringValue;

class AppSettings : public ::testing::Test {
protected:
    // Opens with create access, because the key does not exist before the first write of a test.
    void Store(const std::string& aName, const std::string& aText) const
    {
        OpenRegistryKey(TRegHive::rhCurrentUser, Key, TRegAccess::raReadWriteCreate)->WriteString(aName, aText);
    }
    /// Writes a hand-made value, such as one of another type.
    void StoreValue(const std::string& aName, const TRegValue& aValue) const
    {
        FRegistry.SetValue(TRegHive::rhCurrentUser, Key, aName, aValue);
    }
    // A missing key and a missing value both give nullopt: opening for reading does not create the
    // key.
    std::optional<TRegValue> Stored(const std::string& aName) const
    {
        const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, Key, TRegAccess::raRead);
        return key ? key->ReadValue(aName) : std::nullopt;
    }
    std::string StoredText(const std::string& aName) const
    {
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // The run therefore goes on after a failure, and "<missing>" keeps an empty optional from
        // being dereferenced.
        const auto value = Stored(aName);
        EXPECT_TRUE(value && value->Type == TRegType::rtString) << aName;
        return value ? value->Text : "<missing>";
    }

    // GoogleTest builds a new fixture for each test, so this object is made anew as well. The
    // tests for defaults need to start without stored values.
    Testing::TTestRegistry FRegistry;
};

TEST_F(AppSettings, DefaultsWithoutAnySettings)
{
    EXPECT_EQ(TAppSettings::StudioRoot(), "");
    EXPECT_FALSE(TAppSettings::OverwriteSboms());
    EXPECT_TRUE(TAppSettings::AskElevationOnStartup());
    EXPECT_EQ(TAppSettings::LogHeight(), 170);
    // Starts with values other than zero, so that the sum of 0 below proves a failed read clears
    // the structure; left untouched, it would be 10.
    TWindowGeometry placement{1, 2, 3, 4, true};
    EXPECT_FALSE(TAppSettings::TryReadWindowPlacement(placement));
    EXPECT_EQ(placement.Left + placement.Top + placement.Width + placement.Height, 0);
    EXPECT_FALSE(placement.Maximized);
}

TEST_F(AppSettings, FlagTextsReadAsTrueOnlyForOneOrTrue)
{
    struct Case {
        const char* Text;
        bool Overwrite;
        bool Ask;
    };
    // Blanks are not trimmed, so " 1" is false. The empty text is the only one where the two flags
    // part: it gives each its default, while "0" or "yes" turns off even the flag that is on by
    // default.
    const Case cases[] = {{"1", true, true},    {"true", true, true},    {"TRUE", true, true},  {"True", true, true},
                          {"0", false, false},  {"false", false, false}, {"yes", false, false}, {"2", false, false},
                          {" 1", false, false}, {"true ", false, false}, {"", false, true}};
    for (const Case& c : cases) {
        Store("OverwriteSboms", c.Text);
        Store("AskElevationOnStartup", c.Text);
        EXPECT_EQ(TAppSettings::OverwriteSboms(), c.Overwrite) << '"' << c.Text << '"';
        EXPECT_EQ(TAppSettings::AskElevationOnStartup(), c.Ask) << '"' << c.Text << '"';
    }
}

TEST_F(AppSettings, IntegersReadAsDecimalOrTheDefault)
{
    struct Case {
        const char* Text;
        int Value;
    };
    // 2147483648 is one more than a signed 32-bit integer holds and gives the default instead of
    // wrapping round. "12px" is refused as a whole, not read as 12. A negative number is kept: the
    // getter sets no lower limit.
    const Case cases[] = {{"240", 240}, {"-5", -5}, {"abc", 170}, {"", 170}, {"2147483648", 170}, {"12px", 170}};
    for (const Case& c : cases) {
        Store("LogHeight", c.Text);
        EXPECT_EQ(TAppSettings::LogHeight(), c.Value) << '"' << c.Text << '"';
    }
}

TEST_F(AppSettings, ValuesAreWrittenAsStrings)
{
    // The blanks around the path have to survive both the write and the read, so whoever uses the
    // root must trim it.
    TAppSettings::SetStudioRoot("  /opt/Studio/37.0 ");
    TAppSettings::SetOverwriteSboms(true);
    TAppSettings::SetAskElevationOnStartup(false);
    TAppSettings::SetLogHeight(-5);
    // The raw texts are checked before the getters, because a setter and a getter sharing the same
    // wrong format would still agree with each other.
    EXPECT_EQ(StoredText("StudioRoot"), "  /opt/Studio/37.0 ");
    EXPECT_EQ(StoredText("OverwriteSboms"), "1");
    EXPECT_EQ(StoredText("AskElevationOnStartup"), "0");
    EXPECT_EQ(StoredText("LogHeight"), "-5");
    EXPECT_EQ(TAppSettings::StudioRoot(), "  /opt/Studio/37.0 ");
    EXPECT_TRUE(TAppSettings::OverwriteSboms());
    EXPECT_FALSE(TAppSettings::AskElevationOnStartup());
    EXPECT_EQ(TAppSettings::LogHeight(), -5);
    TAppSettings::SetOverwriteSboms(false);
    EXPECT_EQ(StoredText("OverwriteSboms"), "0");
}

TEST_F(AppSettings, ValuesOfOtherTypesReadAsTheDefault)
{
    // Each value would give something else if it were converted: 300 as the height, "1" as true,
    // '0' as false. Getting 170, false and true shows that the type alone rules it out.
    StoreValue("StudioRoot", NumberValue(5));
    StoreValue("LogHeight", NumberValue(300, TRegType::rtQword));
    TRegValue multi;
    multi.Type = TRegType::rtMultiString;
    multi.Strings = {"1"};
    StoreValue("OverwriteSboms", multi);
    TRegValue binary;
    binary.Type = TRegType::rtBinary;
    binary.Bytes = {'0'};
    StoreValue("AskElevationOnStartup", binary);
    EXPECT_EQ(TAppSettings::StudioRoot(), "");
    EXPECT_EQ(TAppSettings::LogHeight(), 170);
    EXPECT_FALSE(TAppSettings::OverwriteSboms());
    EXPECT_TRUE(TAppSettings::AskElevationOnStartup());
}

TEST_F(AppSettings, ExpandableStringsAreTakenAsTheyAre)
{
    // The expandable type is accepted as text, but the variable in it is not replaced. Numbers are
    // parsed from such a value too.
    StoreValue("StudioRoot", StringValue("%HOME%/Studio", TRegType::rtExpandString));
    StoreValue("LogHeight", StringValue("200", TRegType::rtExpandString));
    EXPECT_EQ(TAppSettings::StudioRoot(), "%HOME%/Studio");
    EXPECT_EQ(TAppSettings::LogHeight(), 200);
}

TEST_F(AppSettings, WritingCreatesTheKey)
{
    // If the key were already there, the check after the write would prove nothing, hence ASSERT.
    ASSERT_FALSE(OpenRegistryKey(TRegHive::rhCurrentUser, Key, TRegAccess::raRead));
    TAppSettings::SetLogHeight(222);
    EXPECT_TRUE(OpenRegistryKey(TRegHive::rhCurrentUser, Key, TRegAccess::raRead));
    EXPECT_EQ(TAppSettings::LogHeight(), 222);
}

#ifndef _WIN32
// Only the registry file can refuse every write: it does so when it is not JSON, so as to lose nothing of it.
TEST(AppSettingsFile, WriteFailuresAreSwallowedAndLoseNothing)
{
    // Locals are destroyed in reverse order, so the environment object goes before the directory
    // its variable points into.
    Testing::TTempDir dir;
    const std::string broken = "{ this is not JSON";
    const std::string file = dir.Write("registry.json", broken);
    Testing::TScopedEnvironment environment;
    environment.Set("LEDGERWICK_REGISTRY", file);
    EXPECT_NO_THROW(TAppSettings::SetStudioRoot("/x"));
    EXPECT_NO_THROW(TAppSettings::WriteWindowPlacement({1, 2, 3, 4, true}));
    // Comparing the whole content shows that the failed writes did not replace the file with a new
    // one.
    EXPECT_EQ(Testing::ReadAll(file), broken);
    EXPECT_EQ(TAppSettings::StudioRoot(), "");
}
#endif

TEST_F(AppSettings, WindowPlacementNeedsAWidthAndAHeight)
{
    // The left edge and the maximized flag are stored before the height, to show that a failed
    // read hands out none of what it found.
    Store("WindowWidth", "800");
    Store("WindowLeft", "-30");
    Store("WindowMaximized", "1");
    TWindowGeometry placement;
    EXPECT_FALSE(TAppSettings::TryReadWindowPlacement(placement));
    EXPECT_EQ(placement.Left, 0);
    EXPECT_FALSE(placement.Maximized);
    for (const char* height : {"0", "-1", "x"}) {
        Store("WindowHeight", height);
        EXPECT_FALSE(TAppSettings::TryReadWindowPlacement(placement)) << height;
    }
    Store("WindowHeight", "600");
    EXPECT_TRUE(TAppSettings::TryReadWindowPlacement(placement));
    EXPECT_EQ(placement.Left, -30);
    // The top edge was never stored and reads as 0; only the size is required.
    EXPECT_EQ(placement.Top, 0);
    EXPECT_EQ(placement.Width, 800);
    EXPECT_EQ(placement.Height, 600);
    EXPECT_TRUE(placement.Maximized);
}

TEST_F(AppSettings, WindowPlacementRoundTrips)
{
    // A negative left edge is valid, as on a monitor to the left of the main one, unlike a
    // negative height.
    TAppSettings::WriteWindowPlacement({-1920, 40, 1280, 720, false});
    EXPECT_EQ(StoredText("WindowLeft"), "-1920");
    EXPECT_EQ(StoredText("WindowMaximized"), "0");
    TWindowGeometry placement;
    ASSERT_TRUE(TAppSettings::TryReadWindowPlacement(placement));
    EXPECT_EQ(placement.Left, -1920);
    EXPECT_EQ(placement.Top, 40);
    EXPECT_EQ(placement.Width, 1280);
    EXPECT_EQ(placement.Height, 720);
    EXPECT_FALSE(placement.Maximized);
}

}  // namespace
}  // namespace Ledgerwick
