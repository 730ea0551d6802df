/*
 * Makes a path absolute and normalizes it as text, without resolving links.
 */
#include "platform/UserPath.h"

#include <filesystem>
#include <system_error>

#include "platform/Exceptions.h"

namespace Ledgerwick {

std::string AbsolutePath(const std::string& aPath)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(fs::path(aPath), error);
    if (error)
        throw EInOutError("Cannot make the path \"" + aPath + "\" absolute: " + error.message());
    path = path.lexically_normal();
    // A trailing separator leaves an empty file name: "/a/b/" becomes "/a/b", while the root "/"
    // stays.
    if (!path.has_filename() && path != path.root_path())
        path = path.parent_path();
    return path.string();
}

}  // namespace Ledgerwick
