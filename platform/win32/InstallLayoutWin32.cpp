#include "platform/InstallLayout.h"

#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace Ledgerwick {

std::string InstalledDataFolder()
{
    return {};
}

std::string OwnSbomFile()
{
    const std::string executable = OwnExecutablePath();
    if (executable.empty())
        return {};
    return ExtractFileDir(executable) + "\\ledgerwick.cdx.json";
}

}  // namespace Ledgerwick
