#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "bench/StudioRoot.h"

// Writes a Studio root of a given number of libraries, each with its catalog row, its folder and a package that
// imports the runtime library and a few neighbours, for measuring the command-line tool on it:
// make_studio_root LIBRARIES FOLDER (the root is FOLDER/37.0).
int main(int argc, char** argv)
{
    using namespace Ledgerwick;
    const int count = argc == 3 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::cerr << "usage: make_studio_root LIBRARIES FOLDER\n";
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[2]) / "37.0";
    Bench::WriteStudioRoot(root, count);
    return std::filesystem::exists(root / "bin" / "bds.exe") ? 0 : 1;
}
