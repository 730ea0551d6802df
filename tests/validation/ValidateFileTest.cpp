/*
 * Checks validation of files on disk by comparing the whole list of finding lines with an exact
 * expectation. Each test works in its own temporary folder, writing the files it needs or naming
 * paths that cannot be read. One test takes the result of ValidateText as its reference and
 * expects the same from five encodings of one document. The others cover unreadable paths, an
 * empty file and a minimal document that gives no findings.
 */
#include <gtest/gtest.h>

#include "tests/fixtures/TempDir.h"
#include "tests/validation/ValidationCases.h"

namespace Ledgerwick::Testing {
namespace {

// A document with a finding whose text is not ASCII, so that decoding shows in the result.
const std::string Document = WithComponent(R"({"type": "bibliothèque", "name": "x"})");

// Handles one-byte and two-byte UTF-8 sequences only, and puts the byte order mark first.
std::string Utf16(const std::string& aUtf8, bool aBigEndian)
{
    std::string bytes = aBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // The document is ASCII apart from one Latin-1 letter, which is one UTF-16 unit.
    for (std::size_t i = 0; i < aUtf8.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(aUtf8[i]);
        if (unit >= 0xC0) {
            // The letter è is C3 A8 in UTF-8: 0x03 << 6 gives 0xC0, and 0x28 from the second byte
            // makes 0xE8. The ++i consumes that second byte, so the loop does not meet it again.
            unit = ((unit & 0x1F) << 6) | (static_cast<unsigned char>(aUtf8[++i]) & 0x3F);
        }
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // The braces build a string of exactly two bytes. The high byte is 0 for this text, and a
        // C string would end there.
        bytes += aBigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(ValidateFile, EncodingsGiveTheSameFindings)
{
    TTempDir dir;
    const auto expected = TCdxValidator::ValidateText(Document);
    // Without a finding, the comparisons below would hold for empty lists and show nothing about
    // decoding.
    ASSERT_EQ(expected.size(), 1u);
    std::string ansi = Document;
    // The two UTF-8 bytes become the single byte 0xE8, which is not valid UTF-8 before a plain
    // letter.
    ansi.replace(ansi.find("\xC3\xA8"), 2, "\xE8");
    const struct {
        const char* Name;
        std::string Bytes;
    } files[] = {
        {"utf8.json", Document},
        {"utf8-bom.json", "\xEF\xBB\xBF" + Document},
        {"utf16le.json", Utf16(Document, false)},
        {"utf16be.json", Utf16(Document, true)},
        {"ansi.json", ansi},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        EXPECT_EQ(TCdxValidator::ValidateFile(dir.Write(file.Name, file.Bytes)), expected);
    }
}

TEST(ValidateFile, UnreadableFilesGiveOneFileFinding)
{
    TTempDir dir;
    const std::string folder = dir.MakeDir("folder");
    const std::string missingFile = dir / "missing.json";
    const std::string missingFolder = dir / "nowhere/missing.json";
    const struct {
        const char* Name;
        std::string Path;
        std::string Finding;
    } cases[] = {
        {"missing file", missingFile, "error: <file> - cannot read \"" + missingFile + "\": File not found"},
        {"missing folder", missingFolder,
         "error: <file> - cannot read \"" + missingFolder + "\": Folder not found: \"" + dir / "nowhere" + "\""},
        {"empty path", "", "error: <file> - cannot read \"\": The path is empty"},
        {"invalid character", dir / "a|b.json",
         "error: <file> - cannot read \"" + dir / "a|b.json" + "\": Illegal characters in path: \"" + dir / "a|b.json" +
             "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCdxValidator::ValidateFile(c.Path), std::vector<std::string>{c.Finding});
    }

    // The reason for a folder is the system's own wording.
    const auto findings = TCdxValidator::ValidateFile(folder);
    // Stops the test here when the list is empty, because findings[0] is read next.
    ASSERT_EQ(findings.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(findings[0].rfind("error: <file> - cannot read \"" + folder + "\": ", 0), 0u) << findings[0];
}

TEST(ValidateFile, TextThatIsNoObjectGivesTheRootFinding)
{
    TTempDir dir;
    // An empty file can be read, so its finding stands at the root and not at the file.
    EXPECT_EQ(TCdxValidator::ValidateFile(dir.Write("empty.json", "")),
              std::vector<std::string>{"error: <root> - document is not a valid JSON object"});
    EXPECT_EQ(TCdxValidator::ValidateFile(dir.Write("ok.json", Bom())), std::vector<std::string>{});
}

}  // namespace
}  // namespace Ledgerwick::Testing
