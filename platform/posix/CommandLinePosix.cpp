/*
 * Copies the arguments into strings unchanged, from aArgv[0] on.
 */
#include "platform/CommandLine.h"

namespace Ledgerwick {

std::vector<std::string> CommandLineArguments(int aArgc, char** aArgv)
{
    return std::vector<std::string>(aArgv, aArgv + aArgc);
}

}  // namespace Ledgerwick
