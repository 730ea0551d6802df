/*
 * Reads the console's facts and the NO_COLOR variable, hands both to RunCli with the console's
 * streams, and returns its result as the exit code. An empty NO_COLOR counts as not set.
 */
#include "cli/App.h"
#include "platform/Console.h"
#include "platform/Environment.h"

int main(int argc, char** argv)
{
    const Ledgerwick::TConsoleSession console;
    const Ledgerwick::TConsoleFacts& facts = console.Facts();
    const auto noColor = Ledgerwick::EnvironmentVariable("NO_COLOR");
    const Ledgerwick::TCliTerminal terminal{facts.IsTerminal, facts.Columns, noColor && !noColor->empty(),
                                            facts.ShowsColors};
    return static_cast<int>(Ledgerwick::RunCli(argc, argv, console.Out(), console.Err(), terminal));
}
