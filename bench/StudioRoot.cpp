/*
 * Builds a made-up installation on disk: a bin folder with one package per library and bds.exe,
 * and a source folder with one folder per library and the catalog. The catalog text grows by a row
 * in each turn of the loop that also writes the package, and is saved once the loop ends. Folder,
 * catalog row and package file take the same name from Name, which is what ties them together.
 */
#include "bench/StudioRoot.h"

#include <cstdint>
#include <fstream>
#include <string>

#include "tests/fixtures/PeBuilder.h"

namespace Ledgerwick::Bench {

namespace {

// Index 0 has to give "rtl", because the packages import "rtl370.bpl" under that fixed name.
std::string Name(int aIndex)
{
    return aIndex == 0 ? "rtl" : "lib" + std::to_string(aIndex);
}

}  // namespace

void WriteStudioRoot(const std::filesystem::path& aRoot, int aLibraryCount, std::size_t aPackageBytes)
{
    std::filesystem::create_directories(aRoot / "bin");
    std::string catalog = "{\"libraries\": [";
    for (int i = 0; i < aLibraryCount; ++i) {
        const std::string name = Name(i);
        catalog += (i ? "," : "") + std::string("{\"folder\": \"") + name + "\", \"bplPrefix\": \"" + name +
                   "\", \"personality\": \"both\"}";
        std::filesystem::create_directories(aRoot / "source" / name);
        Testing::TPeImage package;
        package.FileVersion = Testing::TVersionNumbers{37, 0, 1, static_cast<std::uint16_t>(i)};
        package.Strings = {{0x0409, 1200, {{"FileDescription", "Package " + name}, {"LegalCopyright", "(c) Me"}}}};
        package.RcData["DESCRIPTION"] = Testing::Utf16z("Package " + name);
        package.Imports = {"kernel32.dll", "rtl370.bpl"};
        // Steps of seven that wrap around at the end: among 300 libraries, number 298 imports
        // lib5, lib12, lib19, lib26 and lib33.
        for (int k = 1; k <= 5; ++k)
            package.Imports.push_back(Name((i + k * 7) % aLibraryCount) + "370.bpl");
        // The headers, resources and imports take a few kilobytes; the code makes up the rest.
        if (aPackageBytes > 0)
            package.CodeSize = aPackageBytes - 8 * 1024;
        package.WriteFile((aRoot / "bin" / (name + "370.bpl")).string());
    }
    std::ofstream(aRoot / "source" / "catalog.json") << catalog << "]}";
    Testing::TPeImage ide;
    ide.Dll = false;
    ide.FileVersion = Testing::TVersionNumbers{37, 0, 57242, 3601};
    ide.WriteFile((aRoot / "bin" / "bds.exe").string());
}

}  // namespace Ledgerwick::Bench
