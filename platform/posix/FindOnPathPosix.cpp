/*
 * Searches the folders of PATH in order and returns the first regular file that the process may
 * execute, links followed.
 */
#include "platform/posix/FindOnPathPosix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Environment.h"

namespace Ledgerwick {

std::optional<std::string> FindOnPath(const std::string& aName)
{
    const std::optional<std::string> path = EnvironmentVariable("PATH");
    if (!path)
        return std::nullopt;
    const std::string& folders = *path;
    std::size_t start = 0;
    // With <=, an empty entry after a trailing colon is still visited. An empty entry means the
    // current folder: "/bin:" tries "/bin/" and then "./".
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + aName;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace Ledgerwick
