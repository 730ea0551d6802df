// The import reader over a package crafted against it: every descriptor of an import table half a package long
// names one module name that runs to the end of the file. A reader that reads each name anew for every descriptor
// takes time of the square of the size; one that reads each name once, and only so far, takes a few milliseconds.
#include <benchmark/benchmark.h>

#include <string>

#include "pe/PeImports.h"
#include "tests/fixtures/PeBuilder.h"

namespace Ledgerwick {
namespace {

void BM_CraftedPackageImports(benchmark::State& aState)
{
    const std::string image = Testing::CraftedImportPackage(static_cast<std::size_t>(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(ReadPeImports(std::string_view(image)));
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations()) * static_cast<std::int64_t>(image.size()));
}

BENCHMARK(BM_CraftedPackageImports)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Ledgerwick

BENCHMARK_MAIN();
