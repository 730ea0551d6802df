#include "platform/ElevatingUserFiles.h"

#include "platform/FileSystem.h"
#include "platform/FileWrite.h"

namespace Ledgerwick {

// An elevated instance on Windows keeps the user's own settings; no file is handed over.
bool ActsForElevatingUser()
{
    return false;
}

std::optional<std::string> ReadAsElevatingUser(const std::string& aFile)
{
    if (!FileExists(aFile) && !DirectoryExists(aFile))
        return std::nullopt;
    return ReadFileBytes(aFile);
}

void WriteAsElevatingUser(const std::string& aFile, std::string_view aBytes)
{
    WriteFileReplacingLink(aFile, aBytes);
}

}  // namespace Ledgerwick
