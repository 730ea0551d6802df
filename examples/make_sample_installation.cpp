// Turns the sample installation's description into a Studio root: make_sample_installation DESCRIPTION OUTPUT.
#include <exception>
#include <iostream>

#include "tests/fixtures/SampleInstallation.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_sample_installation DESCRIPTION OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        std::cout << Ledgerwick::Testing::BuildSampleInstallation(argv[1], argv[2]) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "make_sample_installation: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
