// The SBOM of a large program against a large installation: a program of 50 MB whose PACKAGEINFO lists 5,000
// units and which imports 20 runtime packages, an installation of 300 libraries with 600 packages in its bin
// folder (each library's own, which contain 20 units each, and as many that belong to no library) and 50,000 .pas
// files below the library folders. Of the program's units 2,000 are found in packages, 2,000 only as source files
// and 1,000 nowhere. The run reads the program, builds the unit index once, matches, links the current anchor
// SBOMs, validates the document and writes it; it should take well under a second. The argument scales the units
// and the source files together, for the cost to be seen to grow linearly with them.
#include <benchmark/benchmark.h>

#include <string>

#include "application/ApplicationSbom.h"
#include "application/CheckedWrite.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "tests/fixtures/PackageInfoBuilder.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace {

using namespace Ledgerwick;

constexpr int Libraries = 300;
constexpr int UnitsPerPackage = 20;

std::string Name(int aIndex)
{
    return aIndex == 0 ? "rtl" : "lib" + std::to_string(aIndex);
}

std::string PackageUnit(int aLibrary, int aUnit)
{
    return Name(aLibrary) + ".Unit" + std::to_string(aUnit);
}

std::string SourceUnit(int aLibrary, int aUnit)
{
    return Name(aLibrary) + ".Source" + std::to_string(aUnit);
}

void BuildInstallation(const Testing::TTempDir& aDir, int aSourcesPerLibrary)
{
    std::string catalog = "{\"libraries\": [";
    for (int i = 0; i < Libraries; ++i) {
        const std::string name = Name(i);
        catalog += (i ? "," : "") + std::string("{\"folder\": \"") + name + "\", \"bplPrefix\": \"" + name +
                   "\", \"personality\": \"both\"}";
        Testing::TPackageInfoContent info;
        info.Requires = {"rtl370"};
        for (int u = 0; u < UnitsPerPackage; ++u)
            info.Units.push_back({0, PackageUnit(i, u)});
        info.PackageName = name + "370";
        Testing::TPeImage package;
        package.FileVersion = Testing::TVersionNumbers{37, 0, 1, static_cast<std::uint16_t>(i)};
        package.Imports = {"kernel32.dll", "rtl370.bpl", Name((i + 7) % Libraries) + "370.bpl"};
        package.RcData["PACKAGEINFO"] = Testing::PackageInfoBytes(info);
        package.WriteFile(aDir / ("Studio/37.0/bin/" + name + "370.bpl"));
        // A package of the bin folder that no catalog row names.
        package.RcData.clear();
        package.WriteFile(aDir / ("Studio/37.0/bin/other" + std::to_string(i) + "370.bpl"));
        // Source files in folders ten to a folder, two levels deep.
        for (int s = 0; s < aSourcesPerLibrary; ++s)
            aDir.Write("Studio/37.0/source/" + name + "/d" + std::to_string(s / 100) + "/e" + std::to_string(s / 10) +
                           "/" + SourceUnit(i, s) + ".pas",
                       "unit;\r\n");
    }
    aDir.Write("Studio/37.0/source/catalog.json", catalog + "]}");
    Testing::TPeImage ide;
    ide.Dll = false;
    ide.FileVersion = Testing::TVersionNumbers{37, 0, 57242, 3601};
    ide.WriteFile(aDir / "Studio/37.0/bin/bds.exe");
}

std::string BuildProgram(const Testing::TTempDir& aDir, int aScale)
{
    Testing::TPackageInfoContent info;
    info.Flags = Testing::PackageInfoProgram;
    info.Units.push_back({Testing::UnitMain, "Big"});
    for (int u = 0; u < 2000 * aScale; ++u)
        info.Units.push_back({0, PackageUnit(u % Libraries, u / Libraries % UnitsPerPackage)});
    for (int u = 0; u < 2000 * aScale; ++u)
        info.Units.push_back({0, SourceUnit(u % Libraries, u / Libraries)});
    for (int u = 0; u < 1000 * aScale; ++u)
        info.Units.push_back({0, "Big.Own" + std::to_string(u)});
    Testing::TPeImage program;
    program.Dll = false;
    program.CodeSize = 50u << 20;
    for (int i = 0; i < 20; ++i)
        program.Imports.push_back(Name(i * 13) + "370.bpl");
    program.RcData["PACKAGEINFO"] = Testing::PackageInfoBytes(info);
    const std::string path = aDir / "Big.exe";
    program.WriteFile(path);
    return path;
}

void BM_ApplicationSbom(benchmark::State& aState)
{
    const int scale = static_cast<int>(aState.range(0));
    Testing::TTempDir dir;
    BuildInstallation(dir, 167 * scale);
    const std::string program = BuildProgram(dir, scale);
    const std::string root = dir / "Studio/37.0";
    TRadLibCatalog catalog;
    const TInstallation installation(root);
    catalog.Scan(installation);
    const TCdxWriter writer(installation);
    for (std::size_t i = 0; i < catalog.Count(); ++i)
        writer.WriteSbom(catalog[i]);
    catalog.Scan(installation);
    const std::string output = dir / "Big.cdx.json";
    std::size_t libraries = 0;
    std::size_t unmatched = 0;
    for (auto _ : aState) {
        const TApplicationSbom sbom = MakeApplicationSbom(catalog, installation, {program}, {});
        if (!WriteCheckedSbom(sbom.Document, output, installation.Boundary()).empty())
            aState.SkipWithError("the document fails validation");
        libraries = sbom.Libraries.size();
        unmatched = sbom.UnmatchedUnits;
    }
    aState.counters["libraries"] = static_cast<double>(libraries);
    aState.counters["unmatched"] = static_cast<double>(unmatched);
}
BENCHMARK(BM_ApplicationSbom)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
