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
    // The file the user who asked for this elevated instance handed over is reached with that user's rights
    // only, so that it leads nowhere that user may not read or write anyway.
    if (ChosenFile().empty())
        return OpenFileRegistryKey(RegistryStandInFile(), aHive, aPath, aAccess);
    return OpenFileRegistryKey(ChosenFile(), aHive, aPath, aAccess, true);
}

}  // namespace Ledgerwick
