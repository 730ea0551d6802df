/*
 * The version is the constant from ProjectVersion.h, not read from the executable.
 */
#include "platform/ProgramVersion.h"

#include "platform/ProjectVersion.h"

namespace Ledgerwick {

std::string OwnFileVersion()
{
    return ProjectFileVersion;
}

}  // namespace Ledgerwick
