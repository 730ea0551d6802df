/*
 * Writes the arguments of all commands in one text for the mode All and leaves the other modes to
 * the formatter of CLI11.
 */
#include "cli/HelpFormatter.h"

#include <sstream>

namespace Ledgerwick {

std::string THelpFormatter::make_subcommands(const CLI::App* aApp, CLI::AppFormatMode aMode) const
{
    if (aMode != CLI::AppFormatMode::All)
        return CLI::Formatter::make_subcommands(aApp, aMode);
    std::ostringstream out;
    // The empty filter asks for all defined commands; without an argument CLI11 returns only those
    // parsed.
    for (const CLI::App* command : aApp->get_subcommands({})) {
        out << "\nCommand " << command->get_name() << ":\n  " << command->get_description() << "\n\n";
        for (const CLI::Option* positional :
             command->get_options([](const CLI::Option* aOption) { return !aOption->nonpositional(); }))
            out << make_option(positional, true);
        // The command's own help options are left out, as they would repeat under each heading.
        for (const CLI::Option* option : command->get_options([command](const CLI::Option* aOption) {
                 return aOption->nonpositional() && aOption != command->get_help_ptr() &&
                        aOption != command->get_help_all_ptr();
             }))
            out << make_option(option, false);
    }
    return out.str();
}

}  // namespace Ledgerwick
