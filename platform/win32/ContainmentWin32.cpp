#include "platform/Containment.h"

#include <windows.h>

#include "platform/win32/FinalPathWin32.h"
#include "platform/win32/HandleWin32.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

std::string ResolvedPath(const std::string& aPath)
{
    if (aPath.empty())
        return {};
    // Folders open only with backup semantics; reparse points on the way are followed.
    const THandle handle(::CreateFileW(LongPath(aPath).c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.Valid())
        return {};
    return FinalPathOf(handle.Get());
}

}  // namespace Ledgerwick
