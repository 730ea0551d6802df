/*
 * Reads a whole regular file into memory through one open TReadOnlyFile, whose recorded size sets
 * how much is asked for.
 */
#include "platform/FileSystem.h"

#include "platform/Exceptions.h"
#include "platform/Path.h"

namespace Ledgerwick {

std::string ReadFileBytes(const std::string& aPath, const TInstallationBoundary* aBoundary)
{
    const TReadOnlyFile file(aPath, aBoundary);
    return ReadWholeFile(file);
}

std::string ReadWholeFile(const TReadOnlyFile& aFile)
{
    std::string bytes = aFile.ReadUpTo(0, aFile.Size());
    // A file that shrank gives fewer bytes; growth shows only through SizeChanged.
    if (bytes.size() != aFile.Size() || aFile.SizeChanged())
        throw EInOutError("Cannot read file " + QuotedPath(aFile.Path()) + ": its size changed while it was read");
    return bytes;
}

}  // namespace Ledgerwick
