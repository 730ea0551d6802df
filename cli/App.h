#pragma once

#include <ostream>

#include "cli/ExitCode.h"
#include "cli/StdinDocument.h"
#include "platform/StandardInput.h"

namespace Ledgerwick {

/// What the tool knows of where its output goes; the default stands for a pipe.
struct TCliTerminal {
    /// aOut is a terminal: colours by default, and the library table cut to its width.
    bool IsTerminal = false;
    /// The terminal's width in characters; 0 when unknown, which never cuts.
    int Columns = 0;
    /// NO_COLOR is set and not empty: no colours unless asked for with --color always.
    bool NoColor = false;
    /// The terminal shows colour sequences; a Windows console that cannot gets none by default.
    bool ShowsColors = true;
};

/// Runs the tool with its command line: log lines and reports go to aOut, usage errors and the text of message
/// boxes to aErr; `validate -` reads its document through aReadInput. A stream that could not be written makes
/// the run fail.
TExitCode RunCli(int aArgc, const char* const* aArgv, std::ostream& aOut, std::ostream& aErr,
                 const TCliTerminal& aTerminal = {}, const TInputRead& aReadInput = ReadStandardInput);

}  // namespace Ledgerwick
