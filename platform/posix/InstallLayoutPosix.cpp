/*
 * Derives the data folder from the executable's own location, so an installation can be moved as a
 * whole.
 */
#include "platform/InstallLayout.h"

#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace Ledgerwick {

std::string InstalledDataFolder()
{
    const std::string executable = OwnExecutablePath();
    if (executable.empty())
        return {};
    return ExtractFileDir(executable) + "/../share/ledgerwick";
}

}  // namespace Ledgerwick
