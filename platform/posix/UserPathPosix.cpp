#include "platform/UserPath.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/Exceptions.h"

namespace Ledgerwick {

namespace {

// Absolute, with no empty, "." or ".." part and no separator at the end: what the steps below would make of it
// is the path itself.
bool IsNormalAbsolute(std::string_view aPath)
{
    if (aPath.empty() || aPath.front() != '/')
        return false;
    if (aPath.size() == 1)
        return true;
    std::size_t start = 1;
    while (true) {
        const std::size_t end = std::min(aPath.find('/', start), aPath.size());
        const std::string_view part = aPath.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == aPath.size())
            return true;
        start = end + 1;
    }
}

}  // namespace

std::string AbsolutePath(const std::string& aPath)
{
    // Most paths the program hands itself are already so; a run with administrator rights asks for every file it
    // reads, and building a path object each time costs more than the read.
    if (IsNormalAbsolute(aPath))
        return aPath;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(fs::path(aPath), error);
    if (error)
        throw EInOutError("Cannot make the path \"" + aPath + "\" absolute: " + error.message());
    path = path.lexically_normal();
    if (!path.has_filename() && path != path.root_path())
        path = path.parent_path();
    return path.string();
}

}  // namespace Ledgerwick
