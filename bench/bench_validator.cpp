// The validator against the bare reader on generated documents of 10,000 and 100,000 components (5 and 51 MB).
// ValidateFile is the whole of what the program does with an SBOM file; the SAX parses are what no reader that
// builds something can beat; the other benchmarks take ValidateFile apart (the reader, the rule pass, the schema
// pass).

#include <benchmark/benchmark.h>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <limits>
#include <map>
#include <string>

#include "bench/LargeSbom.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/TextFile.h"
#include "tests/fixtures/TempDir.h"
#include "validation/Ledgerwick.CdxValidator.h"
#include "validation/SchemaPass.h"
#include "validation/SchemaStore.h"
#include "validation/ValidationRun.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

// Each size is generated once, and written once to a file, for every benchmark that uses it.
struct TSample {
    std::string Text;
    std::string File;
};

const TSample& Sample(int aComponents)
{
    static const Testing::TTempDir folder;
    static std::map<int, TSample> samples;
    auto found = samples.find(aComponents);
    if (found == samples.end()) {
        TSample sample{GenerateLargeSbom(aComponents), folder / (std::to_string(aComponents) + ".cdx.json")};
        WriteFileReplacing(sample.File, sample.Text);
        found = samples.emplace(aComponents, std::move(sample)).first;
    }
    return found->second;
}

void Report(benchmark::State& aState, const std::string& aText)
{
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(aText.size()));
    aState.counters["MB"] = static_cast<double>(aText.size()) / 1e6;
}

void ExpectNoFindings(benchmark::State& aState, const std::vector<std::string>& aFindings)
{
    if (!aFindings.empty())
        aState.SkipWithError(aFindings.front().c_str());
}

void ExpectNoFindings(benchmark::State& aState, const TFindings& aFindings)
{
    ExpectNoFindings(aState, aFindings.Lines());
}

void BM_ValidateFile(benchmark::State& aState)
{
    const TSample& sample = Sample(static_cast<int>(aState.range(0)));
    // The first call loads the schemas once; it is not part of any measured pass.
    TCdxValidator::ValidateText("{}");
    for (auto _ : aState)
        ExpectNoFindings(aState, TCdxValidator::ValidateFile(sample.File));
    Report(aState, sample.Text);
}

// As ValidateFile, but from a text the caller keeps, which the reader therefore copies.
void BM_ValidateText(benchmark::State& aState)
{
    const TSample& sample = Sample(static_cast<int>(aState.range(0)));
    TCdxValidator::ValidateText("{}");
    for (auto _ : aState)
        ExpectNoFindings(aState, TCdxValidator::ValidateText(sample.Text));
    Report(aState, sample.Text);
}

// Reading the file as text: the encoding check and the copy.
void BM_ReadTextFile(benchmark::State& aState)
{
    const TSample& sample = Sample(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(ReadTextFile(sample.File));
    Report(aState, sample.Text);
}

// The reader and the model alone, from a text handed over.
void BM_ParseJson(benchmark::State& aState)
{
    const TSample& sample = Sample(static_cast<int>(aState.range(0)));
    for (auto _ : aState) {
        aState.PauseTiming();
        std::string text = sample.Text;
        aState.ResumeTiming();
        benchmark::DoNotOptimize(ParseJson(std::move(text)));
    }
    Report(aState, sample.Text);
}

// The rule pass alone, over a parsed document.
void BM_RulePass(benchmark::State& aState)
{
    const TSample& sample = Sample(static_cast<int>(aState.range(0)));
    const TSchemaView schemas = EnsureSchemas();
    const auto document = ParseJson(sample.Text);
    for (auto _ : aState) {
        TValidationRun run(*schemas.Vocabulary);
        ExpectNoFindings(aState, run.Run(document->Root()));
    }
    Report(aState, sample.Text);
}

// The schema pass alone, over a parsed document whose rule pass found nothing.
void BM_SchemaPass(benchmark::State& aState)
{
    const TSample& sample = Sample(static_cast<int>(aState.range(0)));
    TSchemaLibrary& library = ProcessSchemas().Library();
    library.VersionSchema(LastKnownMinor);
    const auto document = ParseJson(sample.Text);
    for (auto _ : aState) {
        TFindings findings;
        TSchemaPass::Run(library, document->Root(), findings);
        ExpectNoFindings(aState, findings);
    }
    Report(aState, sample.Text);
}

// The bare RapidJSON reader with a handler that keeps nothing: with the flags of ParseJson (numbers as text, the
// encoding checked), which refuses what it refuses, and with only numbers as text.
template <unsigned aFlags> void SaxParse(benchmark::State& aState)
{
    const TSample& sample = Sample(static_cast<int>(aState.range(0)));
    for (auto _ : aState) {
        rapidjson::BaseReaderHandler<> handler;
        rapidjson::MemoryStream stream(sample.Text.data(), sample.Text.size());
        rapidjson::Reader reader;
        if (reader.Parse<aFlags>(stream, handler).IsError()) {
            aState.SkipWithError("the generated document does not parse");
            break;
        }
    }
    Report(aState, sample.Text);
}

constexpr unsigned ReaderFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;

void BM_SaxParse(benchmark::State& aState)
{
    SaxParse<ReaderFlags>(aState);
}

void BM_SaxParseUnchecked(benchmark::State& aState)
{
    SaxParse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(aState);
}

#define LEDGERWICK_SIZES(Name) BENCHMARK(Name)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)
LEDGERWICK_SIZES(BM_ValidateFile);
LEDGERWICK_SIZES(BM_SaxParse);
LEDGERWICK_SIZES(BM_SaxParseUnchecked);
LEDGERWICK_SIZES(BM_ValidateText);
LEDGERWICK_SIZES(BM_ReadTextFile);
LEDGERWICK_SIZES(BM_ParseJson);
LEDGERWICK_SIZES(BM_RulePass);
LEDGERWICK_SIZES(BM_SchemaPass);

}  // namespace
}  // namespace Ledgerwick

// The allocator takes every block from its heap and keeps what is freed there for the next pass, at either size.
// By default it maps large blocks straight from the system and hands them back when they are freed. The small
// document's blocks stay below that threshold and are used again, so only the large one paid for fresh pages on
// every pass and the two sizes were not measured alike. A one-shot process pays for fresh pages at every size,
// which the command-line tool's own figures show.
int main(int aArgc, char** aArgv)
{
#ifdef __GLIBC__
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
    benchmark::Initialize(&aArgc, aArgv);
    if (benchmark::ReportUnrecognizedArguments(aArgc, aArgv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
