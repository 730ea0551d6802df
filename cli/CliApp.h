#pragma once

#include <ostream>

#include "cli/ExitCode.h"

namespace Ledgerwick {

/// Runs the tool with its command line: log lines and reports go to aOut, usage errors and the text of message
/// boxes to aErr. A stream that could not be written makes the run fail.
TExitCode RunCli(int aArgc, const char* const* aArgv, std::ostream& aOut, std::ostream& aErr);

}  // namespace Ledgerwick
