#pragma once

#include <sys/stat.h>

#include <string>

namespace Ledgerwick {

/// Why a file of this mode is not read or replaced as a file: "not a regular file", with its kind.
inline std::string NotRegularReason(mode_t aMode)
{
    if (S_ISDIR(aMode))
        return "not a regular file (a folder)";
    if (S_ISFIFO(aMode))
        return "not a regular file (a FIFO)";
    if (S_ISCHR(aMode) || S_ISBLK(aMode))
        return "not a regular file (a device)";
    if (S_ISSOCK(aMode))
        return "not a regular file (a socket)";
    return "not a regular file";
}

}  // namespace Ledgerwick
