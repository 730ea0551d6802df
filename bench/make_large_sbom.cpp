#include <cstdlib>
#include <fstream>
#include <iostream>

#include "bench/LargeSbom.h"

// Writes the benchmark's document of a given number of components to a file, for measuring the command-line
// tool on it: make_large_sbom COMPONENTS FILE.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_large_sbom COMPONENTS FILE\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << Ledgerwick::GenerateLargeSbom(std::atoi(argv[1]));
    return out ? 0 : 1;
}
