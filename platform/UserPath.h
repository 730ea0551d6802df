#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// How the program reads a path that a user gave it (a root typed into the window, an argument, a setting, a
/// registry value), after the rules of the system it runs on. On Windows the slash separates parts as the
/// backslash does, and the share names of UNC paths (\\host\share) and the extended-length prefix (\\?\) stand.

/// The path made absolute against the current folder, with no "." or ".." steps, no doubled separators and no
/// separator at the end (except for a root alone). On Windows it is the system's own full path (GetFullPathNameW),
/// with backslashes; elsewhere only the text is worked on. Links are not resolved, so the last part stays the one
/// the user gave. Raises EInOutError when the path cannot be made absolute.
std::string AbsolutePath(const std::string& aPath);

/// A folder as it reached the program as one command-line argument. On Windows the C runtime reads the \" of
/// "C:\Studio\37.0\" as a quotation mark of the text, so a folder given in quotes with a backslash at the end
/// arrives ending in a quotation mark: that one is read as the backslash it was. Elsewhere, and for any other
/// text, the argument is returned as it is.
std::string FolderArgument(std::string_view aArgument);

}  // namespace Ledgerwick
