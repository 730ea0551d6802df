#include "platform/Registry.h"

#include "registry/RegistryFileKey.h"

namespace Ledgerwick {

// Off Windows the registry is the file that StandInRegistryFile names; there are no views to choose from.
std::unique_ptr<TRegistryKey> OpenRegistryKey(TRegHive aHive, const std::string& aPath, TRegAccess aAccess, bool)
{
    return OpenFileRegistryKey(StandInRegistryFile(), aHive, aPath, aAccess);
}

}  // namespace Ledgerwick
