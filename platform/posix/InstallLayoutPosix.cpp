/*
 * Derives data paths from the executable's own folder; when its path is empty, both results are
 * empty.
 */
#include "platform/InstallLayout.h"

#include <filesystem>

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

std::string OwnSbomFile()
{
    const std::string folder = InstalledDataFolder();
    if (folder.empty())
        return {};
    // Resolves ".." as text, without looking at the disk: /opt/bin/../share becomes /opt/share.
    return std::filesystem::path(folder + "/ledgerwick.cdx.json").lexically_normal().string();
}

}  // namespace Ledgerwick
