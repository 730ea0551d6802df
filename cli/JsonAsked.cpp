#include "cli/JsonAsked.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace Ledgerwick {

bool JsonReportAsked(const CLI::App& aApp)
{
    for (const CLI::App* command : aApp.get_subcommands()) {
        const CLI::Option* json = command->get_option_no_throw("--json");
        if (json != nullptr && json->count() > 0)
            return true;
        const CLI::Option* format = command->get_option_no_throw("--format");
        if (format != nullptr) {
            const std::vector<std::string>& given = format->results();
            if (std::find(given.begin(), given.end(), "json") != given.end())
                return true;
        }
    }
    return false;
}

}  // namespace Ledgerwick
