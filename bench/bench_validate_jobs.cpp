/*
 * Measures how long the tool's validate command takes over a thousand SBOMs, with one job and with
 * the default number. The files are made once, by running the tool's own generate command on a
 * sample installation, and shared by both measurements. Each pass calls RunCli in this process
 * with its output discarded.
 */
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/App.h"
#include "cli/ValidationPrefetch.h"
#include "platform/FileSystem.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"

namespace Ledgerwick {
namespace {

constexpr int FileCount = 1000;

/// Takes whatever the tool prints, so that only the checking is measured.
class TNullBuffer : public std::streambuf {
protected:
    // Returning eof would tell the stream that the write failed, so eof is mapped to another
    // value.
    int overflow(int aChar) override { return traits_type::not_eof(aChar); }
    std::streamsize xsputn(const char*, std::streamsize aCount) override { return aCount; }
};

TExitCode Run(const std::vector<std::string>& aArgs)
{
    // The pointers borrow from aArgs, which outlives the call.
    std::vector<const char*> argv{"ledgerwick-cli"};
    for (const std::string& arg : aArgs)
        argv.push_back(arg.c_str());
    TNullBuffer buffer;
    std::ostream out(&buffer);
    return RunCli(static_cast<int>(argv.size()), argv.data(), out, out);
}

/// FileCount SBOMs of the sample installation's size: the SBOMs the tool writes for the sample installation,
/// copied round-robin into one folder.
class TSbomSet {
public:
    TSbomSet()
    {
        const std::string root = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir / "sample");
        Run({"generate", "--overwrite", "--root", root});
        std::vector<std::string> written;
        for (const TDirEntry& library : ListDirectory(root + "/source")) {
            // Generate has to run before this listing; a folder "abc" is expected to hold
            // abc/abc.CDX.json, and folders without one are passed over.
            const std::string sbom = root + "/source/" + library.Name + "/" + library.Name + ".CDX.json";
            if (library.IsDirectory && FileExists(sbom))
                written.push_back(ReadFileBytes(sbom));
        }
        for (int i = 0; i < FileCount; ++i) {
            // With three SBOMs written, files 0 to 3 get texts 0, 1, 2 and 0 again.
            const std::string& text = written[static_cast<std::size_t>(i) % written.size()];
            Bytes += text.size();
            Files.push_back(FDir.Write("set/" + std::to_string(i) + ".cdx.json", text));
        }
    }

    std::vector<std::string> Files;
    std::size_t Bytes = 0;

private:
    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
};

const TSbomSet& Sboms()
{
    // Built on the first call and kept until the process ends, so the paths in Files stay usable
    // for every run.
    static const TSbomSet set;
    return set;
}

void BM_ValidateThousandSboms(benchmark::State& aState)
{
    std::vector<std::string> args = {"validate", "--jobs", std::to_string(aState.range(0))};
    // The first use of Sboms() builds the whole set, here, ahead of the timed loop.
    args.insert(args.end(), Sboms().Files.begin(), Sboms().Files.end());
    for (auto _ : aState) {
        if (Run(args) != TExitCode::ecOk)
            aState.SkipWithError("the sample's SBOMs do not pass");
    }
    aState.counters["files"] = FileCount;
    aState.counters["avg_bytes"] = static_cast<double>(Sboms().Bytes) / FileCount;
    aState.SetItemsProcessed(static_cast<int64_t>(aState.iterations()) * FileCount);
}
// Wall-clock time is used because the main thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_ValidateThousandSboms)
    ->Arg(1)
    ->Arg(static_cast<int64_t>(DefaultValidationJobs()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace Ledgerwick

BENCHMARK_MAIN();
