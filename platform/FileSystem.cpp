/*
 * Reads a whole file through TReadOnlyFile, from offset zero to its recorded size.
 */
#include "platform/FileSystem.h"

namespace Ledgerwick {

std::string ReadFileBytes(const std::string& aPath)
{
    const TReadOnlyFile file(aPath);
    return file.ReadUpTo(0, file.Size());
}

}  // namespace Ledgerwick
