#pragma once

#include <cstdint>
#include <string>

namespace Ledgerwick {

class TInstallationBoundary;

/// Reads a whole text file into UTF-8 (encoding rules of DecodeText), kept inside the boundary when one is given
/// (TReadOnlyFile). Raises EInOutError naming the file.
std::string ReadTextFile(const std::string& aPath, const TInstallationBoundary* aBoundary = nullptr);

/// The first line of a text file that is not blank, trimmed, in UTF-8, of its first aMaxBytes bytes; "" when there
/// is none. The file is read only as far as the end of that line and never past aMaxBytes, so a long file costs
/// no more than its first lines; a line cut at aMaxBytes ends there. A byte-order mark
/// selects the encoding as for ReadTextFile; without one, that line alone is taken as UTF-8 when it is valid, else
/// in the ANSI code page. Lines end at CR, LF or CR LF. Kept inside the boundary when one is given. Raises
/// EInOutError naming the file.
std::string ReadFirstNonBlankLine(const std::string& aPath, std::uint64_t aMaxBytes,
                                  const TInstallationBoundary* aBoundary = nullptr);

}  // namespace Ledgerwick
