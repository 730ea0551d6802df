#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// The entries of a PATH text, split at every semicolon; empty entries are kept, so that joining them again with
/// semicolons gives the text back unchanged.
std::vector<std::string> SplitPathList(std::string_view aPath);

/// True when two PATH entries name the same folder as Windows reads them: blanks around an entry, quotation
/// marks around it and a backslash or slash at its end do not count, and the letters A to Z match either case.
/// An empty entry names no folder and matches nothing.
bool SamePathEntry(std::string_view aEntry, std::string_view aFolder);

/// The PATH text with the folder added at its end, or the text unchanged when an entry already names the folder.
/// Raises EArgumentError for a folder that is empty or holds a semicolon or a quotation mark, which no PATH entry
/// can carry unquoted.
std::string AddPathEntry(std::string_view aPath, std::string_view aFolder);

/// The PATH text without the entries that name the folder; every other entry, empty ones included, keeps its
/// text and its place. Raises EArgumentError as AddPathEntry does.
std::string RemovePathEntry(std::string_view aPath, std::string_view aFolder);

}  // namespace Ledgerwick
