#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/SbomComparison.h"
#include "tests/fixtures/PeakMemory.h"

namespace Ledgerwick {
namespace {

// Wine's peak working set does not follow the process's peak, so the bound is measured off Windows.
#ifndef _WIN32

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds up to 256 MB of freed memory back to catch uses after free.
constexpr std::uint64_t Quarantine = std::uint64_t{256} << 20;
// It reads many times slower, and its quarantine's small blocks cost several times what they hold: a small
// document keeps the reading's short-lived texts well inside it.
constexpr int Blocks = 256;
constexpr int Entries = 20000;
#else
constexpr std::uint64_t Quarantine = 0;
constexpr int Blocks = 12 << 10;
constexpr int Entries = 200000;
#endif
constexpr std::uint64_t Constant = (std::uint64_t{16} << 20) + Quarantine;

// Tens of millions of tiny values, which a document model holds at many times their text, beside the facts the
// comparison reads, of which one is too large a number for a double so that the text is read twice.
std::string CraftedSbom()
{
    std::string text = R"({"bomFormat": "CycloneDX", "dependencies": [)";
    for (int i = 0; i < Entries; ++i)
        text += R"({"ref": "r", "dependsOn": ["a", 0, "b"]},)";
    text += R"({"ref": "me", "dependsOn": ["pkg:x/1"]}], "components": [)";
    std::string block;
    for (int i = 0; i < 1024; ++i)
        block += "0,{},";
    text.reserve(text.size() + Blocks * block.size() + 256);
    for (int i = 0; i < Blocks; ++i)
        text += block;
    text += R"(0], "metadata": {"component": {"name": "x", "version": 1e400, "bom-ref": "me"}}})";
    return text;
}

TEST(SbomComparisonBounds, ACraftedLargeSbomCostsAtMostThreeTimesItsSize)
{
    TRadLibRecord record;
    record.Folder = "soap";
    record.DisplayName = "SOAP";
    record.Version = "1";
    const TRadLib lib(record);
    std::string text = CraftedSbom();
    const std::uint64_t size = text.size();
    const std::uint64_t before = Testing::PeakResidentBytes();
    const TSbomTextCheck check = CheckSbomText(std::move(text), {"37.0", "37.0.1.2", "Copyright"}, lib);
    const std::uint64_t peak = Testing::PeakResidentBytes() - before;
    EXPECT_LT(peak, 3 * size + Constant) << "peak growth of " << peak << " bytes for an SBOM of " << size;
    ASSERT_FALSE(check.Differences.empty());
    EXPECT_EQ(check.Differences.front(), "name: x -> SOAP");
    EXPECT_NE(std::find(check.Differences.begin(), check.Differences.end(), "version: 1e400 -> 1"),
              check.Differences.end());
    EXPECT_NE(std::find(check.Differences.begin(), check.Differences.end(), "dependency removed: pkg:x/1"),
              check.Differences.end());
}

// One long text where each kind of text is read (a description, the subject's bom-ref and its dependency entry, a
// dependency), in an encoding whose decoded text is larger than the file: Windows-1252's 0x85 ("…", three bytes
// of UTF-8) or UTF-16's 中 (three bytes). The bytes are made in place, so that making them takes no more than
// they do.
std::string LongTextSbom(bool aUtf16)
{
    const std::size_t letters = std::size_t{Blocks} << 9;
    const char* const parts[] = {
        R"({"bomFormat": "CycloneDX", "metadata": {"component": {"name": "x", "description": ")", R"(", "bom-ref": ")",
        R"("}}, "dependencies": [{"ref": ")", R"(", "dependsOn": [")", R"("]}]})"};
    const std::string_view letter = aUtf16 ? std::string_view("\x2D\x4E", 2) : std::string_view("\x85", 1);
    std::string bytes = aUtf16 ? "\xFF\xFE" : "";
    bytes.reserve(4 * letters * letter.size() + 2 * 256);
    for (const char* part : parts) {
        if (part != parts[0])
            for (std::size_t i = 0; i < letters; ++i)
                bytes += letter;
        for (const char* c = part; *c != '\0'; ++c) {
            bytes += *c;
            if (aUtf16)
                bytes += '\0';
        }
    }
    return bytes;
}

void ExpectLongTextsCostAtMostThreeTimesTheFile(bool aUtf16)
{
    TRadLibRecord record;
    record.Folder = "soap";
    record.DisplayName = "SOAP";
    record.Version = "1";
    const TRadLib lib(record);
    std::string bytes = LongTextSbom(aUtf16);
    const std::uint64_t size = bytes.size();
    const std::uint64_t before = Testing::PeakResidentBytes();
    const TSbomTextCheck check = CheckSbomText(std::move(bytes), {"37.0", "37.0.1.2", "Copyright"}, lib);
    const std::uint64_t peak = Testing::PeakResidentBytes() - before;
    EXPECT_LT(peak, 3 * size + Constant) << "peak growth of " << peak << " bytes for an SBOM of " << size;
    ASSERT_FALSE(check.Differences.empty());
    EXPECT_EQ(check.Differences.front(), "name: x -> SOAP");
    EXPECT_EQ(check.Differences.back().substr(0, 20), "dependency removed: ");
}

TEST(SbomComparisonBounds, LongWindows1252TextsCostAtMostThreeTimesTheFile)
{
    ExpectLongTextsCostAtMostThreeTimesTheFile(false);
}

TEST(SbomComparisonBounds, LongUtf16TextsCostAtMostThreeTimesTheFile)
{
    ExpectLongTextsCostAtMostThreeTimesTheFile(true);
}
#endif

}  // namespace
}  // namespace Ledgerwick
