// Writes the SBOMs of the library shapes the writer's tests use into a fresh folder, so that a complete JSON Schema
// validator can check them against the official schema.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "tests/fixtures/TempDir.h"
#include "tests/sbom/SampleLibraries.h"

using namespace Ledgerwick;

namespace {

void Keep(const std::string& aWritten, const std::string& aFolder, const std::string& aName)
{
    WriteFileReplacing(PathJoin(aFolder, aName + ".CDX.json"), Testing::ReadAll(aWritten));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string out = argv[1];
    try {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        Testing::TSampleInstallation installation;
        installation.AddIde();
        const TCdxWriter writer(installation.Root());
        const TCdxWriter withoutLabel("");
        TRadLib& golden = installation.AddGoldenLibrary();
        Keep(writer.WriteSbom(golden), out, "two-dependencies");
        Keep(writer.WriteSbom(*golden.Dependencies().front()), out, "no-dependencies");
        Keep(writer.WriteSbom(*golden.Dependencies().back()), out, "both-personalities-no-version");
        TRadLib& cpp = installation.AddLibrary("My VCL Lib", "", "1.0 Beta/2", TRadPersonality::rpCppBuilder,
                                               "Tab\tand line\r\nbreaks, \"quotes\" and \\ backslash \x01");
        Testing::TSampleInstallation::AddDependency(cpp, golden);
        Keep(writer.WriteSbom(cpp), out, "blanks-capitals-cppbuilder");
        TRadLib& umlauts = installation.AddLibrary("\xC3\x84RGER \xC3\x9C"
                                                   "ber",
                                                   "\xC3\x84rger", "1", TRadPersonality::rpDelphi);
        Keep(withoutLabel.WriteSbom(umlauts), out, "non-ascii-empty-label");
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
