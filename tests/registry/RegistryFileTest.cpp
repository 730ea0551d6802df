/*
 * Exercises the JSON file that takes the place of the Windows registry. Each test writes a
 * document, opens keys on it through the fixture and checks either what a key returns or what the
 * file then contains. Reading is forgiving: an unusable file counts as empty. Writing is strict:
 * it keeps whatever it does not concern and refuses a file it cannot understand.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "registry/RegistryFileKey.h"
#include "tests/fixtures/Environment.h"
#include "tests/fixtures/TempDir.h"
#include "json/JsonReader.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {
namespace {

using Testing::ReadAll;
using Testing::TTempDir;

class RegistryFile : public ::testing::Test {
protected:
    // Runs before each test body, so that the keys are looked up in the temporary file and not in
    // the user's own configuration.
    void SetUp() override { FEnvironment.Set("LEDGERWICK_REGISTRY", FFile); }

    // May be called again within a test to change the file beneath a key that is already open.
    std::string Write(const std::string& aJson) const { return FDir.Write("registry.json", aJson); }
    // Gives null for a key that does not exist. The file's location is asked for on every call, so
    // a test can move to another file by changing the variable.
    std::unique_ptr<TRegistryKey> Read(const std::string& aPath, TRegHive aHive = TRegHive::rhCurrentUser) const
    {
        return OpenFileRegistryKey(StandInRegistryFile(), aHive, aPath, TRegAccess::raRead);
    }
    // Covers the current user's hive only; a test that creates a key in the other hive calls
    // OpenFileRegistryKey itself. The result is null when the file cannot be understood.
    std::unique_ptr<TRegistryKey> Create(const std::string& aPath) const
    {
        return OpenFileRegistryKey(StandInRegistryFile(), TRegHive::rhCurrentUser, aPath,
                                   TRegAccess::raReadWriteCreate);
    }
    // The file as compact JSON, to compare documents without their layout.
    std::string Document() const
    {
        const auto root = ParseJson(ReadAll(FFile));
        // A file that does not parse yields a fixed text, so a comparison fails with a readable
        // message instead of a null dereference.
        return root ? WriteJsonText(*root, TJsonLayout::jlCompact) : "(not JSON)";
    }

    TTempDir FDir;
    // Must follow FDir, as members are initialised in the order of their declaration and this path
    // is built from it.
    std::string FFile = FDir / "registry.json";
    Testing::TScopedEnvironment FEnvironment;
};

TEST_F(RegistryFile, ValuesOfEveryTypeAreRead)
{
    // The two numbers are the largest that 32 and 64 bits can hold. A double could not represent
    // the second exactly.
    Write(R"({"HKEY_LOCAL_MACHINE": {"Software\\Test": {
        "sz": {"type": "REG_SZ", "data": "K\u00f6ln"},
        "expand": {"type": "REG_EXPAND_SZ", "data": "%HOME%/x"},
        "multi": {"type": "REG_MULTI_SZ", "data": ["a", "", "b"]},
        "dword": {"type": "REG_DWORD", "data": 4294967295},
        "qword": {"type": "REG_QWORD", "data": 18446744073709551615},
        "binary": {"type": "REG_BINARY", "data": "00fF7a"}
    }}})");
    // A leading backslash is accepted in the path although the file lists the key without one.
    const auto key = Read("\\Software\\Test", TRegHive::rhLocalMachine);
    ASSERT_TRUE(key);
    EXPECT_EQ(Read("\\Software\\Test"), nullptr) << "the other hive";

    const auto sz = key->ReadValue("sz");
    ASSERT_TRUE(sz);
    EXPECT_EQ(sz->Type, TRegType::rtString);
    EXPECT_EQ(sz->Text, "K\xC3\xB6ln");
    const auto expand = key->ReadValue("expand");
    ASSERT_TRUE(expand);
    EXPECT_EQ(expand->Type, TRegType::rtExpandString);
    EXPECT_EQ(expand->Text, "%HOME%/x");
    const auto multi = key->ReadValue("multi");
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->Type, TRegType::rtMultiString);
    EXPECT_EQ(multi->Strings, (std::vector<std::string>{"a", "", "b"}));
    const auto dword = key->ReadValue("dword");
    ASSERT_TRUE(dword);
    EXPECT_EQ(dword->Type, TRegType::rtDword);
    EXPECT_EQ(dword->Number, 4294967295u);
    const auto qword = key->ReadValue("qword");
    ASSERT_TRUE(qword);
    EXPECT_EQ(qword->Type, TRegType::rtQword);
    EXPECT_EQ(qword->Number, 18446744073709551615u);
    const auto binary = key->ReadValue("binary");
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->Type, TRegType::rtBinary);
    // Two hex digits make one byte, in either case: 00, fF and 7a.
    EXPECT_EQ(binary->Bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x7A}));
}

TEST_F(RegistryFile, ValuesOutsideTheirTypesFormExistButDoNotRead)
{
    // Each entry breaks one rule of its type. 4294967296 is one too many for 32 bits, 1.0 is
    // refused for its fraction although it is whole, and abc leaves half a byte over.
    Write(R"({"HKEY_CURRENT_USER": {"K": {
        "dword too big": {"type": "REG_DWORD", "data": 4294967296},
        "qword too big": {"type": "REG_QWORD", "data": 18446744073709551616},
        "negative": {"type": "REG_DWORD", "data": -1},
        "fraction": {"type": "REG_QWORD", "data": 1.0},
        "number as text": {"type": "REG_DWORD", "data": "1"},
        "sz as number": {"type": "REG_SZ", "data": 5},
        "multi with number": {"type": "REG_MULTI_SZ", "data": ["a", 1]},
        "odd hex": {"type": "REG_BINARY", "data": "abc"},
        "not hex": {"type": "REG_BINARY", "data": "zz"},
        "unknown type": {"type": "REG_LINK", "data": "x"},
        "no data": {"type": "REG_SZ"},
        "not an object": "text"
    }}})");
    const auto key = Read("K");
    ASSERT_TRUE(key);
    for (const char* name : {"dword too big", "qword too big", "negative", "fraction", "number as text", "sz as number",
                             "multi with number", "odd hex", "not hex", "unknown type", "no data", "not an object"}) {
        // Such a value still counts as existing, which lets a caller tell a damaged value from a
        // missing one.
        EXPECT_TRUE(key->ValueExists(name)) << name;
        EXPECT_FALSE(key->ReadValue(name)) << name;
    }
    EXPECT_FALSE(key->ValueExists("missing"));
}

TEST_F(RegistryFile, NamesCompareWithoutRegardToAsciiCaseAndTheFirstListingCounts)
{
    // Both listings name the same key in different case. They are not merged: the first one hides
    // the second, so Other is not found.
    Write(R"({"hkey_current_user": {
        "Software\\Embarcadero\\BDS\\37.0": {"RootDir": {"type": "REG_SZ", "data": "first"}},
        "SOFTWARE\\embarcadero\\bds\\37.0": {"RootDir": {"type": "REG_SZ", "data": "second"},
                                             "Other": {"type": "REG_SZ", "data": "x"}}
    }})");
    const auto key = Read("\\software\\EMBARCADERO\\Bds\\37.0");
    ASSERT_TRUE(key);
    const auto value = key->ReadValue("rootdir");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Text, "first");
    EXPECT_FALSE(key->ValueExists("Other"));
    EXPECT_EQ(Read("Software\\Embarcadero")->SubKeyNames(), (std::vector<std::string>{"BDS"}));
}

TEST_F(RegistryFile, KeysExistThroughTheKeysBelowThemAndListSubkeysInFileOrder)
{
    // Software\B has no listing of its own and exists only through the longer names that start
    // with it.
    Write(R"({"HKEY_CURRENT_USER": {
        "Software\\B\\Deep\\Deeper": {},
        "Software\\A": {},
        "Software\\b\\Other": {},
        "Software\\C": 7,
        "Software": {"v": {"type": "REG_SZ", "data": "x"}},
        "Softwarez\\Z": {}
    }})");
    struct Case {
        const char* Key;
        std::vector<std::string> SubKeys;
    };
    // For Software the first line gives B and the second A. The lower-case b repeats B and is
    // dropped, and C is left out because its value is a number.
    const Case cases[] = {
        {"", {"Software", "Softwarez"}},   {"Software", {"B", "A"}},          {"\\Software\\B", {"Deep", "Other"}},
        {"Software\\B\\Deep", {"Deeper"}}, {"Software\\B\\Deep\\Deeper", {}},
    };
    for (const auto& c : cases) {
        const auto key = Read(c.Key);
        ASSERT_TRUE(key) << c.Key;
        EXPECT_EQ(key->SubKeyNames(), c.SubKeys) << c.Key;
    }
    EXPECT_EQ(Read("Software\\C"), nullptr) << "a member that is not an object is no key";
    EXPECT_EQ(Read("Software\\B\\Deep\\Deeper\\Deepest"), nullptr);
    // Sharing the first letters is not enough: a parent's name has to end where a backslash
    // follows.
    EXPECT_EQ(Read("Soft"), nullptr);
}

TEST_F(RegistryFile, MissingOrUnusableFilesAreAnEmptyRegistry)
{
    // Besides broken JSON there are valid documents of the wrong shape: an array at the top, and a
    // hive that is a number.
    const char* const contents[] = {"", "not json", "[1, 2]", "{\"HKEY_CURRENT_USER\": 5}"};
    for (const char* content : contents) {
        Write(content);
        const auto root = Read("");
        ASSERT_TRUE(root) << "the hive itself is always there";
        EXPECT_TRUE(root->SubKeyNames().empty()) << content;
        EXPECT_EQ(Read("Software"), nullptr) << content;
    }
    // Here even the folder is absent, and reading still reports a missing key instead of failing.
    FEnvironment.Set("LEDGERWICK_REGISTRY", FDir / "missing/registry.json");
    EXPECT_EQ(Read("Software"), nullptr);
}

TEST_F(RegistryFile, WritesKeepEverythingElseOfTheFile)
{
    // The comment member, the other hive and the odd key mean nothing to this write, yet all of
    // them have to survive it.
    Write(R"({
        "comment": ["kept", {"a": 1.50}],
        "HKEY_LOCAL_MACHINE": {"Software\\X": {"v": {"type": "REG_DWORD", "data": 1}}},
        "HKEY_CURRENT_USER": {
            "Software\\Corvanel\\Ledgerwick": {
                "StudioRoot": {"type": "REG_SZ", "data": "old", "note": "replaced with the value"},
                "Other": {"type": "REG_BINARY", "data": "00"},
                "studioroot": {"type": "REG_SZ", "data": "hidden duplicate"}
            },
            "Software\\Odd": "unknown content"
        }
    })");
    auto key = Create("Software\\Corvanel\\Ledgerwick");
    ASSERT_TRUE(key);
    // The name matches StudioRoot without regard to case. That entry keeps its spelling and place,
    // its whole object is replaced, so the note goes, and the later duplicate studioroot is
    // removed.
    key->WriteString("STUDIOROOT", "/opt/studio/37.0");
    key->WriteString("New", "\"quoted\" \\ text\n");
    EXPECT_EQ(Document(), R"({"comment":["kept",{"a":1.50}],)"
                          R"("HKEY_LOCAL_MACHINE":{"Software\\X":{"v":{"type":"REG_DWORD","data":1}}},)"
                          R"("HKEY_CURRENT_USER":{"Software\\Corvanel\\Ledgerwick":{)"
                          R"("StudioRoot":{"type":"REG_SZ","data":"/opt/studio/37.0"},)"
                          R"("Other":{"type":"REG_BINARY","data":"00"},)"
                          R"("New":{"type":"REG_SZ","data":"\"quoted\" \\ text\n"}},)"
                          R"("Software\\Odd":"unknown content"}})");
    EXPECT_EQ(key->ReadValue("New")->Text, "\"quoted\" \\ text\n");

    key->DeleteValue("other");
    // Deleting a value that does not exist is no error.
    key->DeleteValue("never there");
    EXPECT_FALSE(key->ValueExists("Other"));
    EXPECT_TRUE(key->ValueExists("StudioRoot"));
    EXPECT_NE(Document().find(R"("Software\\Odd":"unknown content")"), std::string::npos);
    // One entry means that the registry file stands alone in its folder after several writes.
    EXPECT_EQ(ListDirectory(FDir.Path()).size(), 1u) << "no temporary file is left";
}

TEST_F(RegistryFile, CreatingAKeyListsItAndAKeyThatExistsThroughDeeperKeysGetsItsOwnListing)
{
    // Software\A is present only as part of the longer name, which is enough for Create to leave
    // the file alone.
    Write(R"({"HKEY_CURRENT_USER": {"Software\\A\\B": {}}})");
    ASSERT_TRUE(Create("Software\\A"));
    EXPECT_EQ(Document(), R"({"HKEY_CURRENT_USER":{"Software\\A\\B":{}}})") << "it existed already";
    // The first value needs a place to live, so now the key gets a listing, added after those
    // already there.
    Create("Software\\A")->WriteString("v", "1");
    ASSERT_TRUE(Create("\\New\\Key"));
    EXPECT_EQ(Document(), R"({"HKEY_CURRENT_USER":{"Software\\A\\B":{},)"
                          R"("Software\\A":{"v":{"type":"REG_SZ","data":"1"}},"New\\Key":{}}})");
    // The key now appears in two listings but is still named once.
    EXPECT_EQ(Read("Software")->SubKeyNames(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(
        OpenFileRegistryKey(StandInRegistryFile(), TRegHive::rhLocalMachine, "M", TRegAccess::raReadWriteCreate));
    // A hive that the file lacks is added together with its first key.
    EXPECT_NE(Document().find(R"("HKEY_LOCAL_MACHINE":{"M":{}})"), std::string::npos);
}

TEST_F(RegistryFile, AFileThatCannotBeUnderstoodIsNeverOverwritten)
{
    // The three contents fail at different depths: no JSON at all, a top level that is not an
    // object, and a hive that is not an object.
    const char* const contents[] = {"not json", "[]", "{\"HKEY_CURRENT_USER\": []}"};
    for (const char* content : contents) {
        Write(content);
        EXPECT_EQ(Create("Software\\New"), nullptr) << content;
        EXPECT_EQ(ReadAll(FFile), content);
    }
    // A key opened while the file was good cannot write once the file has gone bad.
    Write(R"({"HKEY_CURRENT_USER": {"K": {}}})");
    auto key = Create("K");
    ASSERT_TRUE(key);
    Write("{broken");
    // The write has to look at the file again instead of relying on what it held when the key was
    // opened; otherwise the broken text would be overwritten.
    EXPECT_THROW(key->WriteString("v", "x"), Exception);
    EXPECT_THROW(key->DeleteValue("v"), Exception) << "nothing to delete in an unreadable file, yet no silence";
    EXPECT_EQ(ReadAll(FFile), "{broken");
}

TEST_F(RegistryFile, TextThatIsNotUtf8IsRefusedBeforeTheFileChanges)
{
    Write(R"({"HKEY_CURRENT_USER": {"K": {}}})");
    auto key = Create("K");
    // Neither 0xFF nor 0xC0 can occur in valid UTF-8. A bad value or value name throws, while a
    // bad key path gives null.
    EXPECT_THROW(key->WriteString("v", "\xFF"), EArgumentError);
    EXPECT_THROW(key->WriteString("\xC0", "x"), EArgumentError);
    EXPECT_EQ(Create("K\\\xFF"), nullptr);
    EXPECT_EQ(Document(), R"({"HKEY_CURRENT_USER":{"K":{}}})");
}

// The XDG base directories are a rule of the systems where the file stands in for the registry; a configuration
// folder counts there only when it starts with a slash.
#ifndef _WIN32
TEST_F(RegistryFile, TheFileLivesInTheConfigurationFolderUnlessTheEnvironmentNamesIt)
{
    // The variable that SetUp has set would override the folders tested here, so it is removed
    // first.
    FEnvironment.Set("LEDGERWICK_REGISTRY", std::nullopt);
    FEnvironment.Set("XDG_CONFIG_HOME", FDir / "config");
    FEnvironment.Set("HOME", FDir / "home");
    ASSERT_TRUE(Create("A"));
    EXPECT_TRUE(FileExists(FDir / "config/ledgerwick/registry.json")) << "the folders are created";

    // A relative folder is ignored, and .config below HOME is used in its place.
    FEnvironment.Set("XDG_CONFIG_HOME", "relative/config");
    ASSERT_TRUE(Create("B"));
    EXPECT_TRUE(FileExists(FDir / "home/.config/ledgerwick/registry.json"));

    // An absent variable leads to the same folder as a relative one, so the key B created above is
    // found again.
    FEnvironment.Set("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_TRUE(Read("B"));
    FEnvironment.Set("HOME", std::nullopt);
    EXPECT_EQ(Create("C"), nullptr) << "no place for the file";
}
#endif

}  // namespace
}  // namespace Ledgerwick
