#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tests/cli/CliRun.h"
#include "tests/fixtures/PeakMemory.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::Element;
using Testing::RunTool;
using Testing::SplitLines;

const std::string Ellipsis = "\xE2\x80\xA6";
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds up to 256 MB of freed memory back to catch uses after free, which a run that makes and
// drops many texts fills whatever it keeps.
constexpr std::uint64_t Quarantine = std::uint64_t{256} << 20;
#else
constexpr std::uint64_t Quarantine = 0;
#endif
// What a run takes whatever the document: the schemas, the program, and the sanitizers' own where they are built in.
constexpr std::uint64_t Constant = (std::uint64_t{64} << 20) + Quarantine;
// The most a run over one of the crafted half-megabyte documents may take while it writes its report, whatever
// the format: the reports are written as each file's check ends, so the output's size does not count. Under
// AddressSanitizer the quarantine counts twice, with the shadow and the red zones of what it holds.
constexpr std::uint64_t StreamingBound = (std::uint64_t{32} << 20) + 2 * Quarantine;

// An output that keeps nothing of what is written to it but its size.
class TCountingBuffer : public std::streambuf {
public:
    std::uint64_t Count = 0;

protected:
    int_type overflow(int_type aChar) override
    {
        if (!traits_type::eq_int_type(aChar, traits_type::eof()))
            ++Count;
        return traits_type::not_eof(aChar);
    }
    std::streamsize xsputn(const char*, std::streamsize aCount) override
    {
        Count += static_cast<std::uint64_t>(aCount);
        return aCount;
    }
};

// Documents that make findings long or many, and files too large to read: each case runs in a process of its
// own (CTest runs every test case so), so the peak memory is that of the one run.
class CliBounds : public ::testing::Test {
protected:
    /// One member whose name is aNameLength characters long, holding aPairs pairs of objects that repeat a
    /// bom-ref: one duplicate-bom-ref finding per pair, each at a place that quotes the name.
    std::string WriteRepeatedRefs(const std::string& aFile, const std::string& aName, std::size_t aPairs) const
    {
        std::string text = R"({"bomFormat": "CycloneDX", "specVersion": "1.7", ")" + aName + R"(": [)";
        for (std::size_t i = 0; i < aPairs; ++i) {
            const std::string ref = R"({"bom-ref": "r)" + std::to_string(i) + R"("})";
            text += (i == 0 ? "" : ",") + ref + "," + ref;
        }
        return FDir.Write(aFile, text + "]}");
    }

    std::string WriteHostile() const { return WriteRepeatedRefs("hostile.cdx.json", std::string(100000, 'n'), 10000); }

    /// 480 nested members, each named with 256 characters, holding 6,000 pairs of members whose objects repeat a
    /// bom-ref: the pairs differ in the step before the last, so no two findings share the long start of their
    /// places.
    std::string WriteDeep() const
    {
        std::string text = R"({"bomFormat": "CycloneDX", "specVersion": "1.7", "z": )";
        for (int i = 0; i < 480; ++i)
            text += "{\"" + std::string(256, 'n') + "\": ";
        text += "{";
        for (int i = 0; i < 6000; ++i) {
            const std::string ref = R"({"x": {"bom-ref": "r)" + std::to_string(i) + R"("}})";
            text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\": " + ref + ",\"j" + std::to_string(i) +
                    "\": " + ref;
        }
        text += "}" + std::string(480, '}') + "}";
        return FDir.Write("deep.cdx.json", text);
    }

    /// Runs one format over a half-megabyte document and checks what it took.
    void ExpectBounded(const std::vector<std::string>& aFormat, std::uint64_t aMaxOutput) const
    {
        ExpectBounded(WriteHostile(), aFormat, aMaxOutput,
                      "/" + std::string(256, 'n') + Ellipsis + "[1] - duplicate bom-ref \\\"r0\\\"");
    }

    void ExpectBounded(const std::string& aFile, const std::vector<std::string>& aFormat, std::uint64_t aMaxOutput,
                       const std::string& aFinding) const
    {
        const std::uint64_t size = std::filesystem::file_size(aFile);
        std::vector<std::string> args = {"validate"};
        args.insert(args.end(), aFormat.begin(), aFormat.end());
        args.push_back(aFile);

        // First with an output that keeps nothing: the peak is then the run's own, before a run that keeps its
        // output raises it.
        TCountingBuffer counted;
        std::ostream discarded(&counted);
        std::ostringstream err;
        const std::uint64_t start = Testing::PeakResidentBytes();
        EXPECT_EQ(Testing::RunToolWith(args, discarded, err), TExitCode::ecFailed);
        const std::uint64_t streaming = Testing::PeakResidentBytes() - start;
        EXPECT_LT(streaming, StreamingBound)
            << "peak growth of " << streaming << " bytes while writing " << counted.Count << " bytes of output";

        const std::uint64_t before = Testing::PeakResidentBytes();
        const auto run = RunTool(args);
        const std::uint64_t peak = Testing::PeakResidentBytes() - before;
        EXPECT_EQ(run.Code, TExitCode::ecFailed);
        EXPECT_LT(run.Out.size(), aMaxOutput) << "output of " << run.Out.size() << " bytes";
        // The document parsed, every finding kept, and the report built and captured here: a small multiple of
        // the document and the report, which holds every finding.
        EXPECT_LT(peak, 16 * (size + run.Out.size()) + Constant)
            << "peak growth of " << peak << " bytes for a document of " << size;
        EXPECT_NE(run.Out.find(aFinding), std::string::npos) << run.Out.substr(0, 2000);
    }

    /// Runs one format over the deep document: its places are cut to their start and their last steps.
    void ExpectDeepBounded(const char* aFormat, std::uint64_t aMaxOutput, const std::string& aQuote) const
    {
        // Each side keeps the seven long names that fit in half of a cut place.
        std::string names;
        for (int i = 0; i < 7; ++i)
            names += "/" + std::string(256, 'n');
        ExpectBounded(WriteDeep(), {"--format", aFormat}, aMaxOutput,
                      "/z" + names + Ellipsis + names + "/j5999/x - duplicate bom-ref " + aQuote + "r5999" + aQuote);
    }

    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
};

TEST_F(CliBounds, TextOfTheLongNamedDocumentStaysSmall)
{
    const std::string file = WriteHostile();
    const std::uint64_t before = Testing::PeakResidentBytes();
    const auto run = RunTool({"validate", "--max-findings", "1", file});
    EXPECT_LT(Testing::PeakResidentBytes() - before, 16 * std::filesystem::file_size(file) + Constant);
    const auto lines = SplitLines(run.Out);
    ASSERT_EQ(lines.size(), 4u) << run.Out;
    EXPECT_EQ(lines[1], "[Error] " + file + ": " + "    error: /" + std::string(256, 'n') + Ellipsis +
                            "[1] - duplicate bom-ref \"r0\"");
}

TEST_F(CliBounds, TextOfTheLongNamedDocumentHoldsEveryFindingAndStaysSmall)
{
    ExpectBounded(WriteHostile(), {"--format", "text"}, 8 << 20,
                  "/" + std::string(256, 'n') + Ellipsis + "[1] - duplicate bom-ref \"r0\"");
}

// Each finding is there as a line, as a detail and as a line of the log.
TEST_F(CliBounds, JsonOfTheLongNamedDocumentHoldsEveryFindingAndStaysSmall)
{
    ExpectBounded({"--format", "json"}, 24 << 20);
}

TEST_F(CliBounds, SarifOfTheLongNamedDocumentHoldsEveryFindingAndStaysSmall)
{
    ExpectBounded({"--format", "sarif"}, 16 << 20);
}

TEST_F(CliBounds, TextOfTheDeepDocumentStaysSmall)
{
    ExpectDeepBounded("text", 64 << 20, "\"");
}

TEST_F(CliBounds, JsonOfTheDeepDocumentStaysSmall)
{
    ExpectDeepBounded("json", 128 << 20, "\\\"");
}

TEST_F(CliBounds, SarifOfTheDeepDocumentStaysSmall)
{
    ExpectDeepBounded("sarif", 128 << 20, "\\\"");
}

TEST_F(CliBounds, AValueQuotedInAMessageIsCutToo)
{
    const std::string ref = std::string(300, 'x');
    const std::string file =
        FDir.Write("long-ref.cdx.json",
                   R"({"bomFormat": "CycloneDX", "specVersion": "1.7", "dependencies": [{"ref": ")" + ref + R"("}]})");
    const auto run = RunTool({"validate", file});
    EXPECT_NE(run.Out.find("error: dependencies[0]/ref - \"" + std::string(256, 'x') + Ellipsis +
                           "\" does not match any bom-ref in this document"),
              std::string::npos)
        << run.Out;
}

TEST_F(CliBounds, AMemberNameThatLooksLikeAnotherFindingKeepsItsKind)
{
    const std::string file = WriteRepeatedRefs("dash.cdx.json", "x - required field missing", 1);
    const auto run = RunTool({"validate", "--format", "sarif", file});
    const auto parsed = ParseJson(run.Out);
    ASSERT_TRUE(parsed) << run.Out;
    const TJsonValue& result = Element(*Element(*parsed->Root().Find("runs"), 0).Find("results"), 0);
    EXPECT_EQ(result.Find("ruleId")->Text(), "duplicate-bom-ref");
}

// Sparse: the file takes no room, and is never read.
TEST_F(CliBounds, AFileAboveTheLimitIsOneFindingWithoutBeingRead)
{
    const std::string file = FDir.Write("huge.cdx.json", "");
    std::filesystem::resize_file(Testing::FsPath(file), std::uint64_t{3} << 30);
    const std::uint64_t before = Testing::PeakResidentBytes();
    const auto run = RunTool({"validate", file});
    EXPECT_LT(Testing::PeakResidentBytes() - before, std::uint64_t{64} << 20);
    const auto lines = SplitLines(run.Out);
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    EXPECT_EQ(lines[1], "[Error] " + file + ": " +
                            "    error: <file> - file too large (3221225472 bytes; the limit is 536870912)");

    const std::string small = FDir.Write("small.cdx.json", R"({"bomFormat": "CycloneDX", "specVersion": "1.7"})");
    const struct {
        const char* Limit;
        const char* Finding;
    } cases[] = {
        {"47", "error: <file> - file too large (48 bytes; the limit is 47)"},
        {"48", nullptr},
        {"1K", nullptr},
        {"1k", nullptr},
    };
    for (const auto& c : cases) {
        const auto limited = RunTool({"validate", "--max-size", c.Limit, small});
        if (c.Finding == nullptr)
            EXPECT_EQ(limited.Code, TExitCode::ecOk) << c.Limit << limited.Out;
        else
            EXPECT_NE(limited.Out.find(c.Finding), std::string::npos) << c.Limit << limited.Out;
    }
    const auto sarif = RunTool({"validate", "--format", "sarif", "--max-size", "4", small});
    const auto parsed = ParseJson(sarif.Out);
    ASSERT_TRUE(parsed) << sarif.Out;
    EXPECT_EQ(Element(*Element(*parsed->Root().Find("runs"), 0).Find("results"), 0).Find("ruleId")->Text(),
              "file-too-large");
    for (const char* wrong : {"", "K", "12X", "-1", "1.5M", "99999999999G"})
        EXPECT_EQ(RunTool({"validate", "--max-size", wrong, small}).Code, TExitCode::ecUsage) << wrong;
}

}  // namespace
}  // namespace Ledgerwick
