#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// The module names of a PE32 image's import table as bytes in the ANSI code page, in descriptor order, repeats
/// included; empty names are left out. Gives the empty list for anything that is not a PE32 image (PE32+
/// included) or whose import table cannot be found. Reads only the bytes; never raises for their content.
std::vector<std::string> ReadPeImportNames(std::string_view aImage);

} // namespace Ledgerwick
