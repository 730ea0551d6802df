/*
 * Resolves links through realpath, which needs an existing path; an empty path or a failure gives
 * an empty string.
 */
#include "platform/Containment.h"

#include <cstdlib>

namespace Ledgerwick {

std::string ResolvedPath(const std::string& aPath)
{
    if (aPath.empty())
        return {};
    char* resolved = ::realpath(aPath.c_str(), nullptr);
    if (resolved == nullptr)
        return {};
    std::string path = resolved;
    ::free(resolved);
    return path;
}

}  // namespace Ledgerwick
