/*
 * Picks the Studio root: the given one, else the saved one while its directory exists, else the
 * detected one.
 */
#include "cli/CliRoot.h"

#include "app/Ledgerwick.AppSettings.h"
#include "catalog/Ledgerwick.BdsInfo.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace Ledgerwick {

std::string ChooseStudioRoot(const std::optional<std::string>& aGiven)
{
    // A given root wins even when blank; nothing else is tried.
    if (aGiven)
        return Trim(*aGiven);
    const std::string saved = TAppSettings::StudioRoot();
    if (!saved.empty() && DirectoryExists(saved))
        return Trim(saved);
    return Trim(TBdsInfo::DetectStudioRoot());
}

}  // namespace Ledgerwick
