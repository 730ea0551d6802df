#pragma once

#include <string>
#include <vector>

namespace Ledgerwick {

/// The program's arguments in UTF-8, its own name first. On Windows they are taken from the wide command line,
/// since main's argv holds them in the ANSI code page, which cannot spell every folder name, and split by
/// SplitWindowsCommandLine, so that a quoted folder with a trailing backslash stays one argument; elsewhere they
/// are argv as it is.
std::vector<std::string> CommandLineArguments(int aArgc, char** aArgv);

}  // namespace Ledgerwick
