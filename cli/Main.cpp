/*
 * Starts the command-line tool: gathers the arguments, the console's facts and NO_COLOR, hands
 * them to RunCli and returns its result as the exit code.
 */
#include <string>
#include <vector>

#include "cli/App.h"
#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "platform/Environment.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = Ledgerwick::CommandLineArguments(argc, argv);
    // These point into the strings of arguments, which must stay unchanged until RunCli returns.
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    const Ledgerwick::TConsoleSession console;
    const Ledgerwick::TConsoleFacts& facts = console.Facts();
    // An empty NO_COLOR counts as not set.
    const auto noColor = Ledgerwick::EnvironmentVariable("NO_COLOR");
    const Ledgerwick::TCliTerminal terminal{facts.IsTerminal, facts.Columns, noColor && !noColor->empty(),
                                            facts.ShowsColors};
    return static_cast<int>(
        Ledgerwick::RunCli(static_cast<int>(pointers.size()), pointers.data(), console.Out(), console.Err(), terminal));
}
