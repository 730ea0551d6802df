/*
 * Picks the Studio root and brings it to canonical form.
 */
#include "cli/Root.h"

#include "catalog/Ledgerwick.Installation.h"
#include "platform/Text.h"
#include "platform/UserPath.h"

namespace Ledgerwick {

std::string ChooseStudioRoot(const std::optional<std::string>& aGiven)
{
    // A value given but empty still counts as given; the startup root is not tried.
    if (aGiven)
        return TInstallation::CanonicalRoot(FolderArgument(Trim(*aGiven)));
    return TInstallation::CanonicalRoot(Trim(StartupStudioRoot()));
}

}  // namespace Ledgerwick
