// The SBOM of one library is built as a tree and rendered in one pass; these show what a document costs.

#include <benchmark/benchmark.h>

#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Json.h"
#include "platform/JsonBuilder.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "tests/fixtures/CatalogAccess.h"

namespace Ledgerwick {
namespace {

TRadLib& AddLibrary(TRadLibCatalog& aCatalog, const std::string& aFolder)
{
    TRadLib& lib = TRadLibCatalogTestAccess::Append(aCatalog);
    auto fields = TRadLibCatalogTestAccess::Lib(lib);
    fields.Folder() = aFolder;
    fields.SourcePath() = "/opt/Studio/37.0/source/" + aFolder;
    fields.DisplayName() = "Delphi " + aFolder;
    fields.Version() = "37.0.57242.3601";
    fields.Description() = "Library " + aFolder;
    return lib;
}

// The whole document of a library with the given number of dependencies, serial number and timestamp included.
void BM_BuildDocument(benchmark::State& aState)
{
    TRadLibCatalog catalog;
    TRadLib& lib = AddLibrary(catalog, "Data Tools");
    for (int i = 0; i < aState.range(0); ++i)
        TRadLibCatalogTestAccess::Lib(lib).Dependencies().push_back(&AddLibrary(catalog, "dep" + std::to_string(i)));
    const TInstallationFacts facts = ReadInstallationFacts("/opt/Studio/37.0");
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
