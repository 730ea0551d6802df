#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Ledgerwick {

/// What the window's program answers from its command line alone, without a window.
struct TProgramAnswer {
    int ExitCode = 0;
    std::string Text;  ///< one or more lines, each with its line feed
    bool ToError = false;
};

/// The usage for "--help", the version for "--version" (the first of them counts), or, where windows need a
/// display that the environment names (DisplayNamed) and none is named, neither QT_QPA_PLATFORM nor Qt's
/// "-platform" option choosing another window system, the one line that says so, with exit code 1. Nothing when
/// the window is to start. aArguments are the command line without the program's name.
std::optional<TProgramAnswer> AnswerWithoutWindow(const std::vector<std::string>& aArguments);

}  // namespace Ledgerwick
