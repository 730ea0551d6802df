#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/App.h"
#include "json/Json.h"

namespace Ledgerwick::Testing {

/// What one in-process run of the tool gave.
struct TCliResult {
    TExitCode Code;
    std::string Out;
    std::string Err;
};

/// Runs the tool with the arguments after its own name, its output going to the given terminal.
TCliResult RunTool(const std::vector<std::string>& aArgs, const TCliTerminal& aTerminal = {});
/// The same with the tool's two streams given, for streams that fail.
TExitCode RunToolWith(const std::vector<std::string>& aArgs, std::ostream& aOut, std::ostream& aErr,
                      const TCliTerminal& aTerminal = {});

/// The lines of a text, without their line feeds.
std::vector<std::string> SplitLines(const std::string& aText);

/// Element i of an array of the tool's JSON output; raises std::out_of_range, which fails the test, instead of
/// reading past the end.
const TJsonValue& Element(const TJsonValue& aArray, std::size_t aIndex);

/// The SBOM the tool writes for a library folder of the installation at aRoot.
std::string SbomPath(const std::string& aRoot, const std::string& aFolder);

/// The folder of documents with findings of every kind.
extern const std::string FindingsDir;

}  // namespace Ledgerwick::Testing
