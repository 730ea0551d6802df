#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// The distinct module names of a PE32 image's import table, read in the ANSI code page and given as UTF-8,
/// sorted by CompareTextAscii. Of names that differ only in ASCII letter case the first in descriptor order is
/// kept; empty names are left out. Gives the empty list for anything that is not a PE32 image (PE32+ included)
/// or whose import table cannot be found. Reads only the bytes; never raises for their content.
std::vector<std::string> ReadPeImports(std::string_view aImage);

}  // namespace Ledgerwick
