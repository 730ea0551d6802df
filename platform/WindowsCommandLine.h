#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// Splits a Windows command line (UTF-8) into its arguments, the program's name first, by the rules of the C
/// run time: blanks and tabs separate arguments outside quotation marks; 2n backslashes before a quotation mark
/// give n backslashes and the mark opens or closes a quoted part, 2n+1 give n and a literal quotation mark;
/// inside a quoted part two quotation marks give one; other backslashes are literal; the program's name ends at
/// its closing quotation mark, or at a blank when it has none, and takes its backslashes as they are.
/// One rule differs, as users of cmd write a folder ("%ROOT%\"): inside a quoted part, an odd number of
/// backslashes before a quotation mark that a blank, a tab or the end of the line follows keeps its last
/// backslash, and the mark closes the part; a quotation mark inside a value is written \" before any other
/// character, or "" inside a quoted part. Never raises.
std::vector<std::string> SplitWindowsCommandLine(std::string_view aLine);

}  // namespace Ledgerwick
