#include <iostream>

#include "cli/CliApp.h"

int main(int argc, char** argv)
{
    return static_cast<int>(Ledgerwick::RunCli(argc, argv, std::cout, std::cerr));
}
