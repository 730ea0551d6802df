/*
 * Lets tests run the command line inside their own process and read back what it wrote. RunTool
 * collects both streams in strings and leaves the call itself to RunToolWith, which puts a program
 * name in front of the arguments.
 */
#include "tests/cli/CliRun.h"

#include <sstream>
#include <stdexcept>

#include "tests/fixtures/TempDir.h"

namespace Ledgerwick::Testing {

const std::string FindingsDir = Native(LEDGERWICK_FINDINGS_DIR);

TCliResult RunTool(const std::vector<std::string>& aArgs, const TCliTerminal& aTerminal)
{
    std::ostringstream out;
    std::ostringstream err;
    const TExitCode code = RunToolWith(aArgs, out, err, aTerminal);
    return {code, out.str(), err.str()};
}

TExitCode RunToolWith(const std::vector<std::string>& aArgs, std::ostream& aOut, std::ostream& aErr,
                      const TCliTerminal& aTerminal)
{
    // The entries point into the strings of aArgs, which outlive the call; the count includes the
    // name, so {"scan"} gives 2.
    std::vector<const char*> argv{"ledgerwick-cli"};
    for (const std::string& arg : aArgs)
        argv.push_back(arg.c_str());
    return RunCli(static_cast<int>(argv.size()), argv.data(), aOut, aErr, aTerminal);
}

std::vector<std::string> SplitLines(const std::string& aText)
{
    std::vector<std::string> lines;
    std::istringstream in(aText);
    // An empty text gives no lines, and a final line feed adds no empty one.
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

std::string SbomPath(const std::string& aRoot, const std::string& aFolder)
{
    return Native(aRoot + "/source/" + aFolder + "/" + aFolder + ".CDX.json");
}

}  // namespace Ledgerwick::Testing
