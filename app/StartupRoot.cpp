/*
 * Falls back from the saved root to detection, whose result is returned without a check that it
 * exists.
 */
#include "app/StartupRoot.h"

#include "app/Ledgerwick.AppSettings.h"
#include "catalog/Ledgerwick.BdsInfo.h"
#include "platform/FileSystem.h"

namespace Ledgerwick {

std::string StartupStudioRoot()
{
    std::string root = TAppSettings::StudioRoot();
    if (root.empty() || !DirectoryExists(root))
        root = TBdsInfo::DetectStudioRoot();
    return root;
}

}  // namespace Ledgerwick
