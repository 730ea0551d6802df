#include "tests/cli/CliRun.h"

#include <sstream>
#include <stdexcept>

namespace Ledgerwick::Testing {

TCliResult RunTool(const std::vector<std::string>& aArgs, const TCliTerminal& aTerminal)
{
    std::vector<const char*> argv{"ledgerwick-cli"};
    for (const std::string& arg : aArgs)
        argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    const TExitCode code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err, aTerminal);
    return {code, out.str(), err.str()};
}

std::vector<std::string> SplitLines(const std::string& aText)
{
    std::vector<std::string> lines;
    std::istringstream in(aText);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const TJsonValue& Element(const TJsonValue& aArray, std::size_t aIndex)
{
    const auto elements = aArray.Elements();
    if (aIndex >= elements.size())
        throw std::out_of_range("no element " + std::to_string(aIndex));
    return elements[aIndex];
}

}  // namespace Ledgerwick::Testing
