// Scan of a Studio root with 300 library folders, each with a catalog row and a package importing the
// runtime library and a few of its neighbours.
#include <benchmark/benchmark.h>

#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace {

using namespace Ledgerwick;

constexpr int LibraryCount = 300;

std::string Name(int aIndex)
{
    return aIndex == 0 ? "rtl" : "lib" + std::to_string(aIndex);
}

void BuildRoot(const Testing::TTempDir& aDir)
{
    std::string catalog = "{\"libraries\": [";
    for (int i = 0; i < LibraryCount; ++i) {
        const std::string name = Name(i);
        catalog += (i ? "," : "") + std::string("{\"folder\": \"") + name + "\", \"bplPrefix\": \"" + name +
                   "\", \"personality\": \"both\"}";
        aDir.MakeDir("Studio/37.0/source/" + name);
        Testing::TPeImage package;
        package.FileVersion = Testing::TVersionNumbers{37, 0, 1, static_cast<std::uint16_t>(i)};
        package.RcData["DESCRIPTION"] = Testing::Utf16z("Package " + name);
        package.Imports = {"kernel32.dll", "rtl370.bpl"};
        for (int k = 1; k <= 5; ++k)
            package.Imports.push_back(Name((i + k * 7) % LibraryCount) + "370.bpl");
        package.WriteFile(aDir / ("Studio/37.0/bin/" + name + "370.bpl"));
    }
    aDir.Write("Studio/37.0/source/catalog.json", catalog + "]}");
    Testing::TPeImage ide;
    ide.Dll = false;
    ide.FileVersion = Testing::TVersionNumbers{37, 0, 57242, 3601};
    ide.WriteFile(aDir / "Studio/37.0/bin/bds.exe");
}

void BM_Scan300Libraries(benchmark::State& aState)
{
    Testing::TTempDir dir;
    BuildRoot(dir);
    TRadLibCatalog catalog;
    for (auto _ : aState) {
        catalog.Scan(dir / "Studio/37.0");
        benchmark::DoNotOptimize(catalog.Count());
    }
    aState.counters["libraries"] = static_cast<double>(catalog.Count());
}
BENCHMARK(BM_Scan300Libraries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
