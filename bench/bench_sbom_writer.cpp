// The SBOM of one library is built as a tree and rendered in one pass; these show what a document costs.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "json/Json.h"
#include "json/JsonBuilder.h"

namespace Ledgerwick {
namespace {

TRadLib& AddLibrary(TRadLibCatalog& aCatalog, const std::string& aFolder, std::vector<TRadLib*> aDependencies = {})
{
    TRadLibRecord record;
    record.Folder = aFolder;
    record.SourcePath = "/opt/Studio/37.0/source/" + aFolder;
    record.DisplayName = "Delphi " + aFolder;
    record.Version = "37.0.57242.3601";
    record.Description = "Library " + aFolder;
    record.Dependencies = std::move(aDependencies);
    return aCatalog.Add(std::move(record));
}

// The whole document of a library with the given number of dependencies, serial number and timestamp included.
void BM_BuildDocument(benchmark::State& aState)
{
    TRadLibCatalog catalog;
    std::vector<TRadLib*> dependencies;
    for (int i = 0; i < aState.range(0); ++i)
        dependencies.push_back(&AddLibrary(catalog, "dep" + std::to_string(i)));
    const TRadLib& lib = AddLibrary(catalog, "Data Tools", std::move(dependencies));
    const TInstallationFacts facts = ReadInstallationFacts(TInstallation("/opt/Studio/37.0"));
    std::size_t bytes = 0;
    for (auto _ : aState) {
        const std::string text = FormatJson(BuildSbomDocument(facts, lib).Root(), 2);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    aState.counters["bytes"] = static_cast<double>(bytes);
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations() * bytes));
}
BENCHMARK(BM_BuildDocument)->Arg(0)->Arg(2)->Arg(50);

// Rendering alone, over a tree of about a megabyte of text.
void BM_FormatJson(benchmark::State& aState)
{
    TJsonBuilder builder;
    builder.BeginObject().Key("components").BeginArray();
    for (int i = 0; i < 5000; ++i) {
        builder.BeginObject().Member("name", "Component \"" + std::to_string(i) + "\"\twith escapes");
        builder.Key("version").Number("1").Key("tags").BeginArray().String("\xC3\xA9t\xC3\xA9/2").End().End();
    }
    builder.End().End();
    const TJsonDocument document = builder.Finish();
    std::size_t bytes = 0;
    for (auto _ : aState) {
        const std::string text = FormatJson(document.Root(), 2);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations() * bytes));
}
BENCHMARK(BM_FormatJson);

}  // namespace
}  // namespace Ledgerwick

BENCHMARK_MAIN();
