// Scans of Studio roots made for the purpose: one with 300 library folders, each with a catalog row and a
// package importing the runtime library and a few of its neighbours; one with 60 such libraries whose packages
// differ only in the size of their code. There the import tables, version resources and descriptions are the
// same, so the time of a scan should hardly depend on how large the packages are. The 300 libraries are also
// scanned as the Scan command does it, which compares every SBOM found with the one that would be written now:
// with an SBOM in every folder it should take less than twice as long as without any.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "app/CommandCore.h"
#include "bench/StudioRoot.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "tests/fixtures/TempDir.h"

namespace {

using namespace Ledgerwick;

// aPackageBytes 0 leaves the packages as small as their headers, resources and imports make them.
void BuildRoot(const Testing::TTempDir& aDir, int aLibraryCount, std::size_t aPackageBytes)
{
    Bench::WriteStudioRoot(aDir / "Studio/37.0", aLibraryCount, aPackageBytes);
}

void ScanRepeatedly(benchmark::State& aState, const Testing::TTempDir& aDir)
{
    TRadLibCatalog catalog;
    for (auto _ : aState) {
        catalog.Scan(aDir / "Studio/37.0");
        benchmark::DoNotOptimize(catalog.Count());
    }
    aState.counters["libraries"] = static_cast<double>(catalog.Count());
}

void BM_Scan300Libraries(benchmark::State& aState)
{
    Testing::TTempDir dir;
    BuildRoot(dir, 300, 0);
    ScanRepeatedly(aState, dir);
}
BENCHMARK(BM_Scan300Libraries)->Unit(benchmark::kMillisecond);

// The argument is the size of each package in kilobytes.
void BM_Scan60Packages(benchmark::State& aState)
{
    Testing::TTempDir dir;
    BuildRoot(dir, 60, static_cast<std::size_t>(aState.range(0)) * 1024);
    ScanRepeatedly(aState, dir);
}
BENCHMARK(BM_Scan60Packages)->ArgName("KiB")->Arg(100)->Arg(20 * 1024)->Unit(benchmark::kMillisecond);

// The argument is 1 when every library has its SBOM, written for the installation as it is, and 0 for none.
void BM_ScanAndCompare300Libraries(benchmark::State& aState)
{
    Testing::TTempDir dir;
    BuildRoot(dir, 300, 0);
    const std::string root = dir / "Studio/37.0";
    if (aState.range(0) != 0) {
        const TInstallation installation(root);
        TRadLibCatalog catalog;
        catalog.Scan(installation);
        const TCdxWriter writer(installation);
        for (std::size_t i = 0; i < catalog.Count(); ++i)
            writer.WriteSbom(catalog[i]);
    }
    const TCommandCore core = TCommandCore::Standard();
    TRadLibCatalog catalog;
    TSbomChecks checks;
    for (auto _ : aState) {
        const std::shared_ptr<const TInstallation> installation = core.OpenInstallation(root);
        core.Scan(catalog, *installation);
        checks = core.CheckSboms(catalog, *installation);
        benchmark::DoNotOptimize(checks.data());
    }
    std::size_t compared = 0;
    std::size_t outdated = 0;
    for (const TSbomCheck& check : checks) {
        compared += check.Compared ? 1 : 0;
        outdated += check.Outdated() ? 1 : 0;
    }
    aState.counters["compared"] = static_cast<double>(compared);
    aState.counters["outdated"] = static_cast<double>(outdated);
}
BENCHMARK(BM_ScanAndCompare300Libraries)->ArgName("sboms")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
