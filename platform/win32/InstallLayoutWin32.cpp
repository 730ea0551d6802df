/*
 * Reports no installed data folder on this platform, as an empty path.
 */
#include "platform/InstallLayout.h"

namespace Ledgerwick {

std::string InstalledDataFolder()
{
    return {};
}

}  // namespace Ledgerwick
