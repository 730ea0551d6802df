#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace Ledgerwick {

/// The distinct module names of a PE32 image's import table, read in the ANSI code page and given as UTF-8,
/// sorted by CompareTextAscii. Of names that differ only in ASCII letter case the first in descriptor order is
/// kept; empty names are left out. Gives the empty list for anything that is not a PE32 image (PE32+ included)
/// or whose import table cannot be found. Reads only the headers, the descriptors and the names: each name once and
/// at most 512 bytes of it, and no more than 4096 descriptors, so that what a file makes it read stays bounded.
/// Never raises for their content, only a source that fails to read raises its own error.
std::vector<std::string> ReadPeImports(const TByteSource& aImage);
std::vector<std::string> ReadPeImports(std::string_view aImage);

/// As ReadPeImports, for PE32 and PE32+ images alike: the programs a user builds may be 64-bit ones.
std::vector<std::string> ReadModuleImports(const TByteSource& aImage);

}  // namespace Ledgerwick
