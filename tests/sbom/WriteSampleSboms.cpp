// Writes SBOMs into a fresh folder, so that a complete JSON Schema validator can check them against the official
// schema: those of every library shape the writer's tests use, and, when a Studio root is given, those of every
// library of that installation (written into a copy of it, so that the installation itself stays unchanged).

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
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

void WriteInstallation(const std::string& aStudioRoot, const std::string& aOut)
{
    const Testing::TTempDir scratch;
    const std::string root = scratch / "Studio/37.0";
    std::filesystem::create_directories(root);
    std::filesystem::copy(aStudioRoot, root, std::filesystem::copy_options::recursive);
    const TInstallation installation(root);
    TRadLibCatalog catalog;
    catalog.Scan(installation);
    const TCdxWriter writer(installation);
    for (std::size_t i = 0; i < catalog.Count(); ++i)
        if (!catalog[i].IsExternal())
            Keep(writer.WriteSbom(catalog[i]), aOut, "installation-" + catalog[i].Folder());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER [STUDIO_ROOT]\n";
        return 2;
    }
    const std::string out = argv[1];
    try {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        Testing::TSampleInstallation installation;
        for (const auto& sbom : installation.WriteEveryShape())
            Keep(sbom.Path, out, sbom.Shape);
        if (argc == 3)
            WriteInstallation(argv[2], out);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
