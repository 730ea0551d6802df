#include <benchmark/benchmark.h>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <map>
#include <string>

#include "platform/JsonReader.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {
namespace {

// A document that passes every rule, with components of the size the writer makes for a library (about 500
// bytes each) and a dependency entry per component.
std::string GenerateDocument(int aComponents)
{
    std::string text = R"({"bomFormat": "CycloneDX", "specVersion": "1.7",
  "serialNumber": "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79", "version": 1,
  "metadata": {"lifecycles": [{"phase": "build"}], "tools": {"components": [{"type": "application", "name": "t"}]},
    "component": {"type": "library", "name": "root", "bom-ref": "root", "purl": "pkg:generic/root@1.0"}},
  "components": [)";
    for (int i = 0; i < aComponents; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0)
            text += ",";
        text += "\n    {\"type\": \"library\", \"name\": \"lib" + n + "\", \"version\": \"1.0." + n +
                "\", \"bom-ref\": \"lib" + n + "\", \"purl\": \"pkg:generic/lib" + n + "@1.0." + n +
                "\", \"licenses\": [{\"license\": {\"id\": \"MIT\", \"acknowledgement\": \"declared\"}}], "
                "\"hashes\": [{\"alg\": \"SHA-256\", \"content\": "
                "\"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\"}], "
                "\"externalReferences\": [{\"url\": \"https://example.org/lib" +
                n + "\", \"type\": \"website\"}], \"properties\": [{\"name\": \"folder\", \"value\": \"lib" + n +
                "\"}]}";
    }
    text += "],\n  \"dependencies\": [{\"ref\": \"root\", \"dependsOn\": [\"lib0\"]}";
    for (int i = 0; i < aComponents; ++i) {
        text += ",\n    {\"ref\": \"lib" + std::to_string(i) + "\", \"dependsOn\": [";
        if (i + 1 < aComponents)
            text += "\"lib" + std::to_string(i + 1) + "\"";
        text += "]}";
    }
    return text + "]}\n";
}

// Each size is generated once and kept for every benchmark that uses it.
const std::string& Document(int aComponents)
{
    static std::map<int, std::string> documents;
    auto found = documents.find(aComponents);
    if (found == documents.end())
        found = documents.emplace(aComponents, GenerateDocument(aComponents)).first;
    return found->second;
}

void Report(benchmark::State& aState, const std::string& aText)
{
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(aText.size()));
    aState.counters["MB"] = static_cast<double>(aText.size()) / 1e6;
}

void BM_ValidateText(benchmark::State& aState)
{
    const std::string& text = Document(static_cast<int>(aState.range(0)));
    // The first call loads the schemas once; it is not part of any measured pass.
    TCdxValidator::ValidateText("{}");
    for (auto _ : aState) {
        const auto findings = TCdxValidator::ValidateText(text);
        if (!findings.empty()) {
            aState.SkipWithError(findings.front().c_str());
            break;
        }
    }
    Report(aState, text);
}

// The reader and the model alone, without the rule pass.
void BM_ParseJson(benchmark::State& aState)
{
    const std::string& text = Document(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(ParseJson(text));
    Report(aState, text);
}

// The bare RapidJSON reader with the same flags as ParseJson and a handler that keeps nothing.
void BM_RapidJsonParse(benchmark::State& aState)
{
    const std::string& text = Document(static_cast<int>(aState.range(0)));
    constexpr unsigned flags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;
    for (auto _ : aState) {
        rapidjson::BaseReaderHandler<> handler;
        rapidjson::MemoryStream stream(text.data(), text.size());
        rapidjson::Reader reader;
        if (reader.Parse<flags>(stream, handler).IsError()) {
            aState.SkipWithError("the generated document does not parse");
            break;
        }
    }
    Report(aState, text);
}

BENCHMARK(BM_ValidateText)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJson)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonParse)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Ledgerwick

BENCHMARK_MAIN();
