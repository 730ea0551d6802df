/*
 * Writes text to standard output or error, flushing so that buffered write failures reach the
 * result.
 */
#include "platform/StartingConsole.h"

#include <cstdio>

namespace Ledgerwick {

bool WriteToStartingConsole(const std::string& aText, bool aError)
{
    std::FILE* stream = aError ? stderr : stdout;
    return std::fwrite(aText.data(), 1, aText.size(), stream) == aText.size() && std::fflush(stream) == 0;
}

}  // namespace Ledgerwick
