#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/fixtures/PeBuilder.h"

// Writes a Studio root of a given number of libraries, each with its catalog row, its folder and a package that
// imports the runtime library and a few neighbours, for measuring the command-line tool on it:
// make_studio_root LIBRARIES FOLDER (the root is FOLDER/37.0).
namespace {

std::string Name(int aIndex)
{
    return aIndex == 0 ? "rtl" : "lib" + std::to_string(aIndex);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace Ledgerwick;
    const int count = argc == 3 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::cerr << "usage: make_studio_root LIBRARIES FOLDER\n";
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[2]) / "37.0";
    std::filesystem::create_directories(root / "bin");
    std::string catalog = "{\"libraries\": [";
    for (int i = 0; i < count; ++i) {
        const std::string name = Name(i);
        catalog += (i ? "," : "") + std::string("{\"folder\": \"") + name + "\", \"bplPrefix\": \"" + name +
                   "\", \"personality\": \"both\"}";
        std::filesystem::create_directories(root / "source" / name);
        Testing::TPeImage package;
        package.FileVersion = Testing::TVersionNumbers{37, 0, 1, static_cast<std::uint16_t>(i)};
        package.Strings = {{0x0409, 1200, {{"FileDescription", "Package " + name}, {"LegalCopyright", "(c) Me"}}}};
        package.RcData["DESCRIPTION"] = Testing::Utf16z("Package " + name);
        package.Imports = {"kernel32.dll", "rtl370.bpl"};
        for (int k = 1; k <= 5; ++k)
            package.Imports.push_back(Name((i + k * 7) % count) + "370.bpl");
        package.WriteFile((root / "bin" / (name + "370.bpl")).string());
    }
    std::ofstream(root / "source" / "catalog.json") << catalog << "]}";
    Testing::TPeImage ide;
    ide.Dll = false;
    ide.FileVersion = Testing::TVersionNumbers{37, 0, 57242, 3601};
    ide.WriteFile((root / "bin" / "bds.exe").string());
    return std::filesystem::exists(root / "bin" / "bds.exe") ? 0 : 1;
}
