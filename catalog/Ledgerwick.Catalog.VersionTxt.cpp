#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace Ledgerwick {

std::string ReadVersionTxt(const std::string& aFolder, const TInstallationBoundary* aBoundary)
{
    try {
        const std::string path = ResolveInFolder(aFolder, "version.txt", aBoundary);
        if (!FileExists(path))
            return {};
        return ReadFirstNonBlankLine(path, VersionTxtReadLimit, aBoundary);
    } catch (const Exception&) {
        // A version.txt that cannot be read gives no version; the library then takes its package's.
    }
    return {};
}

}  // namespace Ledgerwick
