// The SBOM of one library is built as a tree and rendered in one pass; these show what a document costs.

#include <benchmark/benchmark.h>

#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Json.h"
#include "platform/JsonReader.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "tests/fixtures/CatalogAccess.h"
#include "tests/sbom/CdxWriterTestAccess.h"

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
    const TCdxWriter writer("/opt/Studio/37.0");
    std::size_t bytes = 0;
    for (auto _ : aState) {
        const std::string text = TCdxWriterTestAccess::BuildDocument(writer, lib);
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
    auto root = TJsonValue::MakeObject();
    auto& list = root->AddMember("components", TJsonValue::MakeArray());
    for (int i = 0; i < 5000; ++i) {
        auto& entry = list.Add(TJsonValue::MakeObject());
        entry.AddMember("name", TJsonValue::MakeString("Component \"" + std::to_string(i) + "\"\twith escapes"));
        entry.AddMember("version", TJsonValue::MakeNumber("1"));
        entry.AddMember("tags", TJsonValue::MakeArray()).Add(TJsonValue::MakeString("\xC3\xA9t\xC3\xA9/2"));
    }
    std::size_t bytes = 0;
    for (auto _ : aState) {
        const std::string text = FormatJson(*root, 2);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations() * bytes));
}
BENCHMARK(BM_FormatJson);

}  // namespace
}  // namespace Ledgerwick

BENCHMARK_MAIN();
