#pragma once

namespace Ledgerwick {

/// The exit status of the command-line tool. A document with findings is a failed run, not a failure of the
/// tool's use: only a usage error gives ecUsage.
enum class TExitCode : int {
    ecOk = 0,      ///< the command's summary is at level OK
    ecFailed = 1,  ///< the summary is at level Error, the scan failed, there was nothing to work on or the output
                   ///< could not be written
    ecUsage = 2    ///< the arguments are wrong or there is no Studio root at all
};

}  // namespace Ledgerwick
