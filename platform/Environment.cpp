/*
 * Looks up an environment variable with getenv; one that is set but empty gives an empty string.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace Ledgerwick {

std::optional<std::string> EnvironmentVariable(const std::string& aName)
{
    const char* value = std::getenv(aName.c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

}  // namespace Ledgerwick
