#include "platform/FileSystem.h"

namespace Ledgerwick {

std::string ReadFileBytes(const std::string& aPath, const TInstallationBoundary* aBoundary)
{
    const TReadOnlyFile file(aPath, aBoundary);
    return file.ReadUpTo(0, file.Size());
}

}  // namespace Ledgerwick
