#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// A text of a log entry as the terminal form writes it: every control character becomes an escape (\r, \n, \t
/// by name, the other C0 controls and DEL as \xNN, the C1 controls as \uNNNN) and every byte that is not UTF-8 is
/// written as \xNN, so that one entry is always one line, a tab-separated row always has its four fields, and
/// nothing in a file name or a catalog reaches the terminal as a command. Everything else, backslashes
/// included, stays as it is.
std::string EscapeLogText(std::string_view aText);

}  // namespace Ledgerwick
