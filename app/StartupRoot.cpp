#include "app/StartupRoot.h"

#include "app/Ledgerwick.AppSettings.h"
#include "catalog/Ledgerwick.BdsInfo.h"
#include "platform/FileSystem.h"

namespace Ledgerwick {

std::string StartupStudioRoot()
{
    return StartupStudioRootAndOrigin().Root;
}

TStartupRoot StartupStudioRootAndOrigin()
{
    std::string root = TAppSettings::StudioRoot();
    if (!root.empty() && DirectoryExists(root))
        return {root, TStartupRootOrigin::sroSettings};
    root = TBdsInfo::DetectStudioRoot();
    return {root, root.empty() ? TStartupRootOrigin::sroNone : TStartupRootOrigin::sroInstalled};
}

}  // namespace Ledgerwick
