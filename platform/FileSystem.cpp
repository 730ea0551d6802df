#include "platform/FileSystem.h"

#include <filesystem>
#include <system_error>

#include "platform/Exceptions.h"

namespace Ledgerwick {

std::string ReadFileBytes(const std::string& aPath)
{
    const TReadOnlyFile file(aPath);
    return file.ReadUpTo(0, file.Size());
}

std::string AbsolutePath(const std::string& aPath)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Through UTF-8 on both sides, so that Windows does not take the text in its ANSI code page.
    fs::path path = fs::absolute(fs::path(std::u8string(aPath.begin(), aPath.end())), error);
    if (error)
        throw EInOutError("Cannot make the path \"" + aPath + "\" absolute: " + error.message());
    path = path.lexically_normal();
    if (!path.has_filename() && path != path.root_path())
        path = path.parent_path();
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace Ledgerwick
