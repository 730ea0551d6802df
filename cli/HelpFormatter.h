#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace Ledgerwick {

/// The help of the tool; --help-all writes each command as a heading "Command <name>:" followed by its
/// description and its arguments, the layout from which the manual page is made.
class THelpFormatter : public CLI::Formatter {
public:
    std::string make_subcommands(const CLI::App* aApp, CLI::AppFormatMode aMode) const override;
};

}  // namespace Ledgerwick
