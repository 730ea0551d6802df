#include "app/StartupRoot.h"

#include "app/Ledgerwick.AppSettings.h"
#include "catalog/Ledgerwick.BdsInfo.h"
#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/UserPath.h"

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

std::string CanonicalStudioRoot(const std::string& aRoot)
{
    if (aRoot.empty())
        return aRoot;
    if (!IsValidUtf8(aRoot))
        throw EArgumentError("The RAD Studio root \"" + EscapeInvalidUtf8(aRoot) + "\" is not UTF-8 text");
    return AbsolutePath(aRoot);
}

}  // namespace Ledgerwick
