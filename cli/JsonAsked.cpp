#include "cli/JsonAsked.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace Ledgerwick {

bool JsonReportAsked(const CLI::App& aApp)
{
    for (const CLI::App* command : aApp.get_subcommands()) {
        // --json beside another --format asks for two forms at once: the command line says neither.
        const CLI::Option* format = command->get_option_no_throw("--format");
        if (format != nullptr && format->count() > 0) {
            const std::vector<std::string>& given = format->results();
            return std::all_of(given.begin(), given.end(), [](const std::string& aForm) { return aForm == "json"; });
        }
        const CLI::Option* json = command->get_option_no_throw("--json");
        if (json != nullptr && json->count() > 0)
            return true;
    }
    return false;
}

}  // namespace Ledgerwick
