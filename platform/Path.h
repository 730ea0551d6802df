#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// The separator of the system the program runs on.
#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

/// True for a character that separates the parts of a path: the system's separator, and on Windows the slash,
/// which Windows takes for a backslash.
bool IsPathSeparator(char aChar);

/// True for the characters after which the last part of a path begins: on Windows the backslash, the slash and
/// the colon of a drive, elsewhere the slash.
bool IsNativeDelimiter(char aChar);

/// Raises EArgumentError when the text holds a character that Windows does not allow in a path: control
/// characters, double quotation mark, angle brackets and vertical bar. The wildcards * and ? pass.
void CheckPathChars(std::string_view aPath);

/// Why a name found on disk has no form that Windows could hold: "is not UTF-8 text", "holds a character that
/// Windows does not allow in paths" (as CheckPathChars decides), "ends in a dot or a blank, which Windows cannot
/// open", or "" when it has one.
std::string NoWindowsNameReason(std::string_view aName);

/// True when the name stands on its own: on Windows a leading backslash or slash, a drive letter with colon or
/// an extended-length prefix; elsewhere a leading slash.
bool IsRootedName(std::string_view aName);

/// Joins a folder and a name with the native separator. An empty folder gives the name, an empty name the
/// folder, and a rooted name is returned alone. Both parts are checked with CheckPathChars first.
std::string PathJoin(std::string_view aFolder, std::string_view aName);

/// The folder part of a path, without the separator that ends it ("" when there is none).
std::string ExtractFileDir(std::string_view aPath);

/// The last part of a path.
std::string ExtractFileName(std::string_view aPath);

/// The path in double quotation marks, as the messages of file errors show it.
std::string QuotedPath(std::string_view aPath);

}  // namespace Ledgerwick
