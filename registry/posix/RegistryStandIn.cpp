#include "platform/Registry.h"

#include "registry/RegistryFileKey.h"

namespace Ledgerwick {

namespace {

// Set by an elevated instance to the file of the user who asked for it; empty otherwise.
std::string& ChosenFile()
{
    static std::string file;
    return file;
}

}  // namespace

std::string RegistryStandInFile()
{
    return ChosenFile().empty() ? StandInRegistryFile() : ChosenFile();
}

void UseRegistryStandInFile(const std::string& aFile)
{
    ChosenFile() = aFile;
}

// Off Windows the registry is the file that RegistryStandInFile names; there are no views to choose from.
std::unique_ptr<TRegistryKey> OpenRegistryKey(TRegHive aHive, const std::string& aPath, TRegAccess aAccess, TRegView)
{
    return OpenFileRegistryKey(RegistryStandInFile(), aHive, aPath, aAccess);
}

}  // namespace Ledgerwick
