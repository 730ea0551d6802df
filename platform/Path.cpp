/*
 * Checks, joins and splits paths as plain text, without touching the disk. The separators and the
 * forms that count as rooted are chosen at compile time for the system, while the refused
 * characters are the same everywhere. Joining checks both parts before anything else; splitting
 * cuts after the last delimiter and checks nothing.
 */
#include "platform/Path.h"

#include "platform/Encoding.h"
#include "platform/Exceptions.h"

namespace Ledgerwick {

namespace {

bool HasIllegalPathChar(std::string_view aText)
{
    for (const char c : aText) {
        // Where char is signed, bytes above 0x7F are negative and would pass for control
        // characters, so non-ASCII names need the cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '"' || c == '<' || c == '>' || c == '|')
            return true;
    }
    return false;
}

}  // namespace

bool IsPathSeparator(char aChar)
{
#ifdef _WIN32
    return aChar == '\\' || aChar == '/';
#else
    return aChar == PathDelim;
#endif
}

bool IsNativeDelimiter(char aChar)
{
#ifdef _WIN32
    return IsPathSeparator(aChar) || aChar == ':';
#else
    return IsPathSeparator(aChar);
#endif
}

void CheckPathChars(std::string_view aPath)
{
    if (HasIllegalPathChar(aPath))
        throw EArgumentError("Illegal characters in path: \"" + std::string(aPath) + "\"");
}

std::string NoWindowsNameReason(std::string_view aName)
{
    if (!IsValidUtf8(aName))
        return "is not UTF-8 text";
    if (HasIllegalPathChar(aName))
        return "holds a character that Windows does not allow in paths";
    // Windows drops such an ending from every path it is given, so it would open another entry or none.
    if (!aName.empty() && (aName.back() == '.' || aName.back() == ' '))
        return "ends in a dot or a blank, which Windows cannot open";
    return {};
}

bool IsRootedName(std::string_view aName)
{
    if (aName.empty())
        return false;
#ifdef _WIN32
    if (aName[0] == '\\' || aName[0] == '/')
        return true;
    const char first = aName[0];
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    // The colon is enough: "C:x" counts as rooted although no separator follows.
    return aName.size() >= 2 && letter && aName[1] == ':';
#else
    return aName[0] == '/';
#endif
}

std::string PathJoin(std::string_view aFolder, std::string_view aName)
{
    CheckPathChars(aFolder);
    CheckPathChars(aName);
    if (aFolder.empty())
        return std::string(aName);
    if (aName.empty())
        return std::string(aFolder);
    if (IsRootedName(aName))
        return std::string(aName);
    std::string result(aFolder);
    // A folder that ends in a delimiter gets no second one: "/" and "a" give "/a". On Windows "C:"
    // and "a" give "C:a", as a separator there would name the drive's root instead.
    if (!IsNativeDelimiter(result.back()))
        result += PathDelim;
    result += aName;
    return result;
}

std::string ExtractFileDir(std::string_view aPath)
{
    size_t pos = aPath.size();
    // Stops just past the last delimiter. For "/a/b" that is 3, which gives "/a"; for "/a" it is
    // 1, which keeps "/".
    while (pos > 0 && !IsNativeDelimiter(aPath[pos - 1]))
        --pos;
    if (pos == 0)
        return {};
    // Keep the separator of a root ("/" or "C:\") so that the result still names that root.
    if (pos == 1 || (pos >= 2 && aPath[pos - 2] == ':'))
        return std::string(aPath.substr(0, pos));
    // Drops a single separator, so "a//b" gives "a/".
    return std::string(aPath.substr(0, pos - 1));
}

std::string ExtractFileName(std::string_view aPath)
{
    size_t pos = aPath.size();
    // Same cut as in ExtractFileDir, so a path that ends in a delimiter gives an empty name.
    while (pos > 0 && !IsNativeDelimiter(aPath[pos - 1]))
        --pos;
    return std::string(aPath.substr(pos));
}

std::string QuotedPath(std::string_view aPath)
{
    std::string quoted = "\"";
    quoted.append(aPath).append("\"");
    return quoted;
}

}  // namespace Ledgerwick
