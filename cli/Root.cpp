/*
 * Settles the root folder once: a given value, even an empty one, rules out the start-up root.
 */
#include "cli/Root.h"

#include "platform/Text.h"
#include "platform/UserPath.h"

namespace Ledgerwick {

std::string ChooseStudioRoot(const std::optional<std::string>& aGiven)
{
    if (aGiven)
        return CanonicalStudioRoot(FolderArgument(Trim(*aGiven)));
    return CanonicalStudioRoot(Trim(StartupStudioRoot()));
}

}  // namespace Ledgerwick
