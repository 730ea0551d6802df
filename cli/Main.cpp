#include <iostream>

#include "cli/App.h"
#include "platform/Console.h"
#include "platform/Environment.h"

int main(int argc, char** argv)
{
    const Ledgerwick::TConsoleFacts console = Ledgerwick::StandardOutputConsole();
    const auto noColor = Ledgerwick::EnvironmentVariable("NO_COLOR");
    const Ledgerwick::TCliTerminal terminal{console.IsTerminal, console.Columns, noColor && !noColor->empty()};
    return static_cast<int>(Ledgerwick::RunCli(argc, argv, std::cout, std::cerr, terminal));
}
