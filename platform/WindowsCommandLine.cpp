#include "platform/WindowsCommandLine.h"

namespace Ledgerwick {

namespace {

bool IsBlank(char aChar)
{
    return aChar == ' ' || aChar == '\t';
}

bool EndsArgumentAfter(std::string_view aLine, std::size_t aPosition)
{
    return aPosition + 1 >= aLine.size() || IsBlank(aLine[aPosition + 1]);
}

}  // namespace

std::vector<std::string> SplitWindowsCommandLine(std::string_view aLine)
{
    std::vector<std::string> arguments;
    std::size_t i = 0;

    // The program's name: quotation marks only group, backslashes are part of the path.
    std::string name;
    bool quoted = false;
    while (i < aLine.size() && (quoted || !IsBlank(aLine[i]))) {
        if (aLine[i] == '"')
            quoted = !quoted;
        else
            name += aLine[i];
        ++i;
    }
    arguments.push_back(std::move(name));

    for (;;) {
        while (i < aLine.size() && IsBlank(aLine[i]))
            ++i;
        if (i >= aLine.size())
            break;
        std::string argument;
        quoted = false;
        while (i < aLine.size() && (quoted || !IsBlank(aLine[i]))) {
            std::size_t backslashes = 0;
            while (i < aLine.size() && aLine[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (backslashes > 0 && (i >= aLine.size() || aLine[i] != '"')) {
                argument.append(backslashes, '\\');
                continue;
            }
            if (aLine[i] != '"') {
                argument += aLine[i++];
                continue;
            }
            // aLine[i] is a quotation mark after the backslashes.
            if (backslashes % 2 == 1 && quoted && EndsArgumentAfter(aLine, i)) {
                argument.append(backslashes / 2 + 1, '\\');
                quoted = false;
            } else if (backslashes % 2 == 1) {
                argument.append(backslashes / 2, '\\');
                argument += '"';
            } else if (quoted && i + 1 < aLine.size() && aLine[i + 1] == '"') {
                argument.append(backslashes / 2, '\\');
                argument += '"';
                ++i;
            } else {
                argument.append(backslashes / 2, '\\');
                quoted = !quoted;
            }
            ++i;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace Ledgerwick
