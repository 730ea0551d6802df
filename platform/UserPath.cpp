#include "platform/UserPath.h"

#include "platform/Path.h"

namespace Ledgerwick {

std::string FolderArgument(std::string_view aArgument)
{
    std::string folder(aArgument);
#ifdef _WIN32
    // Only after a folder name: a lone quotation mark, or one after a separator, is no \" of a quoted folder.
    if (folder.size() >= 2 && folder.back() == '"' && !IsPathSeparator(folder[folder.size() - 2]) &&
        folder[folder.size() - 2] != '"' && folder[folder.size() - 2] != ':')
        folder.back() = '\\';
#endif
    return folder;
}

}  // namespace Ledgerwick
