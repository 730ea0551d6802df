#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// Reads a whole text file into UTF-8 (encoding rules of DecodeText). Raises EInOutError naming the file.
std::string ReadTextFile(const std::string& aPath);

/// Splits a text into lines ending at CR, LF or CR LF; a final line break does not start another line.
std::vector<std::string> SplitLines(std::string_view aText);

}  // namespace Ledgerwick
