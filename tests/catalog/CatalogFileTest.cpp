/*
 * Checks how catalog text becomes rows and where the catalog file is looked for. The parsing tests
 * hand JSON straight to ParseCatalog and compare rows or exact error messages, while the location
 * tests write real files and go through LoadCatalog, which tries the installation, then the folder
 * of the executable, then the data folder of an installed program. The last two places lie outside
 * the temporary folder and are shared by the tests, so a catalog planted there has to be gone
 * before the next test starts. The final test parses the catalog that ships with the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/InstallLayout.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "tests/fixtures/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "tests/fixtures/Unprivileged.h"
#endif

namespace Ledgerwick {
namespace {

using Testing::TTempDir;

// Only passed along with the text, so that the expected messages can end in a known path.
const std::string CatalogPath = "/studio/source/catalog.json";

std::vector<TCatalogEntry> Parse(const std::string& aText)
{
    return ParseCatalog(aText, CatalogPath);
}

// Returns the message instead of throwing, so a table of cases can compare texts. Input that
// parses gives \"(no error)\", which matches none of the expected messages and shows up plainly in
// the failure output.
std::string ParseError(const std::string& aText)
{
    try {
        Parse(aText);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

// Wraps a single row in a complete catalog. The count is checked with EXPECT because ASSERT cannot
// be used in a function that returns a value, so an empty result needs its own fallback before
// entries[0] is touched.
TCatalogEntry OneRow(const std::string& aRowJson)
{
    const auto entries = Parse(R"({"libraries": [)" + aRowJson + "]}");
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? TCatalogEntry{} : entries[0];
}

// The catalog beside the running executable, removed again when the test ends.
/// A catalog file at one of the places outside an installation that a scan looks in, for one test.
class TCatalogAt {
public:
    TCatalogAt(const std::string& aPath, const std::string& aText) : FPath(aPath)
    {
        // The folder may not exist yet, as with the data folder of a program that was not
        // installed. The destructor removes the file only, so folders created here remain.
        std::filesystem::create_directories(ExtractFileDir(FPath));
        WriteFileReplacing(FPath, aText);
    }
    ~TCatalogAt() { std::filesystem::remove(FPath); }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// The second place in the search order, derived from the running test program itself.
std::string BesideExecutable()
{
    return PathJoin(ExtractFileDir(OwnExecutablePath()), "catalog.json");
}

/// The installed program's place; empty where there is none.
std::string InstalledPlace()
{
    const std::string folder = InstalledDataFolder();
    return folder.empty() ? folder : PathJoin(folder, "catalog.json");
}

TEST(CatalogFile, FailuresCarryTheirMessages)
{
    const std::string p = CatalogPath;
    // The rows go from broken JSON through a missing array to faulty rows. Positions count from
    // zero, so the number 3 after two good rows is reported as libraries[2]. Member names are
    // case-sensitive, which makes \"Libraries\" a missing array, and a personality is not trimmed,
    // so \" both\" is unknown. Once a folder has been read, the message names it as well.
    const struct {
        const char* Text;
        std::string Message;
    } cases[] = {
        {"[1, 2]", "Catalog is not a valid JSON object: " + p},
        {"\"libraries\"", "Catalog is not a valid JSON object: " + p},
        {"{\"libraries\": [", "Catalog is not a valid JSON object: " + p},
        {"{} {}", "Catalog is not a valid JSON object: " + p},
        {"", "Catalog is not a valid JSON object: " + p},
        {"{}", "Catalog is missing the \"libraries\" array: " + p},
        {R"({"libraries": {}})", "Catalog is missing the \"libraries\" array: " + p},
        {R"({"libraries": null})", "Catalog is missing the \"libraries\" array: " + p},
        {R"({"Libraries": []})", "Catalog is missing the \"libraries\" array: " + p},
        {R"({"libraries": [{"folder": "a"}, {"folder": "b"}, 3]})", "Catalog libraries[2] is not an object: " + p},
        {R"({"libraries": [{}]})", "Catalog libraries[0] requires a non-empty \"folder\": " + p},
        {R"({"libraries": [{"folder": "a"}, {"folder": null}]})",
         "Catalog libraries[1] requires a non-empty \"folder\": " + p},
        {R"({"libraries": [{"folder": ""}]})", "Catalog libraries[0] requires a non-empty \"folder\": " + p},
        {R"({"libraries": [{"folder": ["a"]}]})", "Catalog libraries[0] requires a non-empty \"folder\": " + p},
        {R"({"libraries": [{"folder": "a", "personality": " both"}]})",
         "Catalog libraries[0] (\"a\"): unknown personality \" both\" (expected delphi|cppb|both): " + p},
        {R"({"libraries": [{"folder": "x", "personality": "pascal"}]})",
         "Catalog libraries[0] (\"x\"): unknown personality \"pascal\" (expected delphi|cppb|both): " + p},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseError(c.Text), c.Message) << c.Text;
}

TEST(CatalogFile, PackagePrefixMustStayInsideTheBinFolder)
{
    // The doubled backslashes pass through two layers of escaping: C++ leaves two in the text and
    // JSON turns those into one, so the parser sees sub\\rtl with a single separator.
    for (const char* prefix : {"../rtl", "sub/rtl", "sub\\\\rtl", "C:rtl", "..", ".", "/etc/rtl"}) {
        const std::string text = std::string(R"({"libraries": [{"folder": "rtl", "bplPrefix": ")") + prefix + "\"}]}";
        EXPECT_EQ(ParseError(text),
                  "Catalog libraries[0] (\"rtl\"): \"bplPrefix\" must be a plain file name prefix: " + CatalogPath)
            << prefix;
    }
    // Dots alone do no harm: ..rtl is an ordinary file name, while a bare .. is a folder. An empty
    // prefix is accepted too and stands for a library without a package.
    for (const char* prefix : {"rtl", "..rtl", "Indy.Core", ""})
        EXPECT_EQ(OneRow(std::string(R"({"folder": "rtl", "bplPrefix": ")") + prefix + "\"}").BplPrefix, prefix);
}

TEST(CatalogFile, MembersAreReadAsTheirTextOrDefaults)
{
    // The blanks around the description must survive, and the unknown member must be ignored
    // rather than rejected.
    const TCatalogEntry full = OneRow(R"({"folder": "vcl", "display": "VCL", "bplPrefix": "vcl",
        "description": " Visual Component Library ", "note": "n", "external": true, "personality": "both",
        "unknown": 1})");
    EXPECT_EQ(full.Folder, "vcl");
    EXPECT_EQ(full.Display, "VCL");
    EXPECT_EQ(full.BplPrefix, "vcl");
    EXPECT_EQ(full.Description, " Visual Component Library ");
    EXPECT_EQ(full.Note, "n");
    EXPECT_TRUE(full.IsExternal);
    EXPECT_EQ(full.Personality, TRadPersonality::rpBoth);

    const TCatalogEntry minimal = OneRow(R"({"folder": "rtl"})");
    EXPECT_EQ(minimal.Display, "");
    EXPECT_EQ(minimal.BplPrefix, "");
    EXPECT_FALSE(minimal.IsExternal);
    EXPECT_EQ(minimal.Personality, TRadPersonality::rpDelphi);

    // A number or a boolean is taken as it is written, so 1.50 keeps its final zero. Null and an
    // array count as empty text, and \"Note\" does not fill in for \"note\" because of its capital
    // letter.
    const TCatalogEntry scalars =
        OneRow(R"({"folder": 12, "display": true, "description": 1.50, "note": null, "bplPrefix": [], "Note": "x"})");
    EXPECT_EQ(scalars.Folder, "12");
    EXPECT_EQ(scalars.Display, "true");
    EXPECT_EQ(scalars.Description, "1.50");
    EXPECT_EQ(scalars.Note, "");
    EXPECT_EQ(scalars.BplPrefix, "");

    // Where a member is repeated within a row, the first value counts.
    EXPECT_EQ(OneRow(R"({"folder": "first", "folder": "second", "display": "A", "display": "B"})").Folder, "first");
    EXPECT_EQ(Parse(R"({"libraries": [], "other": 1})").size(), 0u);
}

TEST(CatalogFile, ExternalFlagConversions)
{
    // Text is true only as \"true\" in any case or as a nonzero number, so \"1\" is true but
    // \"yes\" is false. A number is true unless it is zero, so 2.5 and -1 are true and 0.0 is
    // false. Null, arrays, objects and empty text give false without an error.
    const struct {
        const char* Value;
        bool External;
    } cases[] = {
        {"true", true},     {"false", false}, {"\"TRUE\"", true}, {"\"False\"", false},
        {"\"yes\"", false}, {"1", true},      {"0", false},       {"0.0", false},
        {"2.5", true},      {"-1", true},     {"\"1\"", true},    {"\"0\"", false},
        {"null", false},    {"[]", false},    {"{}", false},      {"\"\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneRow(std::string(R"({"folder": "a", "external": )") + c.Value + "}").IsExternal, c.External)
            << c.Value;
}

TEST(CatalogFile, PersonalityIgnoresAsciiCaseOnly)
{
    // Empty text, null and an object fall back to Delphi, unlike a nonempty unknown word, which is
    // an error.
    const struct {
        const char* Value;
        TRadPersonality Personality;
    } cases[] = {
        {"\"Both\"", TRadPersonality::rpBoth},     {"\"CPPB\"", TRadPersonality::rpCppBuilder},
        {"\"DeLpHi\"", TRadPersonality::rpDelphi}, {"\"\"", TRadPersonality::rpDelphi},
        {"null", TRadPersonality::rpDelphi},       {"{}", TRadPersonality::rpDelphi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneRow(std::string(R"({"folder": "a", "personality": )") + c.Value + "}").Personality, c.Personality)
            << c.Value;
}

TEST(CatalogFile, RowsStayInFileOrderWithDuplicates)
{
    // Parsing keeps both \"b\" and \"B\" as separate rows. It is the index further down that
    // settles duplicates, by returning the first match.
    const auto entries = Parse(R"({"libraries": [{"folder": "b"}, {"folder": "a"}, {"folder": "B", "note": "2"}]})");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Folder, "b");
    EXPECT_EQ(entries[1].Folder, "a");
    EXPECT_EQ(entries[2].Note, "2");

    TTempDir root;
    root.Write("source/catalog.json", R"({"libraries": [{"folder": "VCL", "note": "first"}, {"folder": "vcl"}]})");
    const TCatalogFile loaded = LoadCatalog(root.Path());
    const TCatalogIndex index(loaded.Entries);
    // Starts at a value that cannot be right, so a row number that Find failed to write would not
    // pass as 0.
    std::size_t row = 9;
    const TCatalogEntry* const entry = index.Find("vcl", &row);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Note, "first");
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(index.Find(" vcl"), nullptr);
}

TEST(CatalogFile, SameRowsFromEveryEncoding)
{
    // "Köln – Bibliothèque": o umlaut, en dash and e grave exist in Windows-1252 too.
    const std::string utf8 = "{\"libraries\": [{\"folder\": \"K\xC3\xB6ln\", \"description\": "
                             "\"K\xC3\xB6ln \xE2\x80\x93 Biblioth\xC3\xA8que\"}]}";
    // The byte F6 followed by a plain letter is not valid UTF-8, so this text cannot be mistaken
    // for UTF-8 even though it has no mark.
    const std::string cp1252 = "{\"libraries\": [{\"folder\": \"K\xF6ln\", \"description\": "
                               "\"K\xF6ln \x96 Biblioth\xE8que\"}]}";
    // Re-encodes the UTF-8 text with a byte order mark in front. It handles sequences of one to
    // three bytes, which covers the sample; a four-byte character would need surrogate pairs and
    // must not be added without extending this.
    auto utf16 = [&](bool aBigEndian) {
        std::string out = aBigEndian ? "\xFE\xFF" : "\xFF\xFE";
        std::u16string units;
        for (size_t i = 0; i < utf8.size();) {
            // Plain char may be signed, which would make bytes from 80 up negative and defeat the
            // comparisons below.
            const auto b = static_cast<unsigned char>(utf8[i]);
            char32_t cp = b;
            size_t n = 1;
            if (b >= 0xE0) {
                // The en dash E2 80 93 gives 2 shifted by 12, plus 0, plus 13, which is 2013 in
                // hexadecimal. The masks also drop the sign bits of the following bytes.
                cp = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
                n = 3;
            } else if (b >= 0xC0) {
                // For the o umlaut, C3 B6 gives 3 shifted by 6 plus 36, which is F6 in
                // hexadecimal.
                cp = ((b & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
                n = 2;
            }
            units += static_cast<char16_t>(cp);
            i += n;
        }
        for (char16_t u : units) {
            // 2013 is written as 20 13 in big-endian order and as 13 20 in little-endian order.
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out += aBigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    const struct {
        const char* Name;
        std::string Bytes;
    } files[] = {{"UTF-8", utf8},
                 {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8},
                 {"UTF-16 LE", utf16(false)},
                 {"UTF-16 BE", utf16(true)},
                 {"Windows-1252", cp1252}};
    for (const auto& f : files) {
        TTempDir root;
        root.Write("source/catalog.json", f.Bytes);
        const auto entries = LoadCatalog(root.Path()).Entries;
        ASSERT_EQ(entries.size(), 1u) << f.Name;
        EXPECT_EQ(entries[0].Folder, "K\xC3\xB6ln") << f.Name;
        EXPECT_EQ(entries[0].Description, "K\xC3\xB6ln \xE2\x80\x93 Biblioth\xC3\xA8que") << f.Name;
    }
}

TEST(CatalogLocation, TheInstallationsCatalogComesFirst)
{
    TTempDir root;
    // Written in unusual letter case on purpose. Where file names ignore case, the path comes back
    // in the spelling that was asked for; elsewhere the file has to be found under its real
    // spelling.
    const std::string own = root.Write("Source/Catalog.JSON", R"({"libraries": [{"folder": "own"}]})");
    TCatalogAt beside(BesideExecutable(), R"({"libraries": [{"folder": "beside"}]})");
    TCatalogFile loaded = LoadCatalog(root.Path());
    EXPECT_EQ(loaded.Path, Testing::NamesFoldCase ? root / "source/catalog.json" : own);
    EXPECT_EQ(loaded.Entries[0].Folder, "own");

    // With the installation's own file gone, the same call has to move on to the next place.
    std::filesystem::remove(own);
    loaded = LoadCatalog(root.Path());
    EXPECT_EQ(loaded.Path, beside.Path());
    EXPECT_EQ(loaded.Entries[0].Folder, "beside");
}

TEST(CatalogLocation, AnInstalledProgramLooksInItsDataFolderLast)
{
    if (InstalledPlace().empty())
        GTEST_SKIP() << "the delivered catalog stays beside the executable on this system";
    // The path is compared as text, so the step up through .. must stay unresolved.
    EXPECT_EQ(InstalledPlace(), ExtractFileDir(OwnExecutablePath()) + "/../share/ledgerwick/catalog.json");
    TTempDir root;
    root.MakeDir("source");
    TCatalogAt installed(InstalledPlace(), R"({"libraries": [{"folder": "installed"}]})");
    const TCatalogFile loaded = LoadCatalog(root.Path());
    EXPECT_EQ(loaded.Path, InstalledPlace());
    EXPECT_EQ(loaded.Entries[0].Folder, "installed");

    {
        // Lives only within this block, so the last check below has just the installed catalog
        // left to compete with the installation's own.
        TCatalogAt beside(BesideExecutable(), R"({"libraries": [{"folder": "beside"}]})");
        EXPECT_EQ(LoadCatalog(root.Path()).Path, beside.Path());
    }
    const std::string own = root.Write("source/catalog.json", R"({"libraries": [{"folder": "own"}]})");
    EXPECT_EQ(LoadCatalog(root.Path()).Path, own);
}

TEST(CatalogLocation, NoCatalogNamesEveryPlaceAndKeepsTheLastLoad)
{
    TTempDir root;
    const std::string own = root.Write("source/catalog.json", R"({"libraries": [{"folder": "kept"}]})");
    TCatalogFile loaded = LoadCatalog(root.Path());
    std::filesystem::remove(own);
    // Creates a folder with the catalog's own name, which must not be taken for the file.
    root.MakeDir("source/catalog.json/not-a-file");

    // The message lists the places in the order they are searched, each on its own line. This test
    // relies on no catalog being left at either of the outside places, or the load would succeed.
    std::string places = "\r\n  " + own + "\r\n  " + BesideExecutable();
    if (!InstalledPlace().empty())
        places += "\r\n  " + InstalledPlace();
    try {
        loaded = LoadCatalog(root.Path());
        FAIL() << "no error";
    } catch (const ECatalogNotFound& e) {
        EXPECT_EQ(e.Message(), "No catalog.json found. Expected at:" + places);
    }
    // LoadCatalog throws before the assignment takes place, so the earlier result stays whole.
    EXPECT_EQ(loaded.Path, own);
    EXPECT_EQ(loaded.Entries[0].Folder, "kept");
}

TEST(CatalogLocation, ABadCatalogKeepsTheLastLoad)
{
    TTempDir root;
    root.Write("source/catalog.json", R"({"libraries": [{"folder": "kept"}]})");
    TCatalogFile loaded = LoadCatalog(root.Path());
    // The first row is good and the second is not. The load must fail as a whole and not hand over
    // \"new\" alone.
    root.Write("source/catalog.json", R"({"libraries": [{"folder": "new"}, 1]})");
    EXPECT_THROW(loaded = LoadCatalog(root.Path()), Exception);
    EXPECT_EQ(loaded.Entries.size(), 1u);
    EXPECT_EQ(loaded.Entries[0].Folder, "kept");
}

// File modes that keep even the owner out are POSIX ones.
#ifndef _WIN32
TEST(CatalogLocation, AnUnreadableCatalogRaisesAFileErrorNamingIt)
{
    TTempDir root;
    const std::string path = root.Write("source/catalog.json", R"({"libraries": []})");
    ::chmod(path.c_str(), 0);
    // Root can read a file whatever its mode, so the load has to run without such rights for the
    // mode to have an effect.
    EXPECT_TRUE(Testing::RunUnprivileged([&] {
        try {
            LoadCatalog(root.Path());
        } catch (const EInOutError& e) {
            return e.Message().find(path) != std::string::npos;
        }
        return false;
    }));
}
#endif

}  // namespace
}  // namespace Ledgerwick

namespace Ledgerwick {
namespace {

TEST(DefaultCatalog, TheCatalogDeliveredWithTheProgramLoads)
{
    // Read directly from the source tree, so the search for places plays no part.
    const std::string path = LEDGERWICK_SOURCE_DIR "/resources/catalog.json";
    const auto entries = ParseCatalog(ReadTextFile(path), path);
    ASSERT_FALSE(entries.empty());
    // Libraries without a package are made to depend on the row whose prefix is rtl. If the
    // delivered catalog lost that row, they would silently end up with no dependencies.
    bool hasRuntimeLibrary = false;
    for (const TCatalogEntry& entry : entries)
        hasRuntimeLibrary = hasRuntimeLibrary || SameTextAscii(entry.BplPrefix, "rtl");
    EXPECT_TRUE(hasRuntimeLibrary) << "libraries without a package depend on the runtime library";
}

}  // namespace
}  // namespace Ledgerwick
