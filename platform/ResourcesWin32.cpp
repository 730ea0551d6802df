/*
 * Finds a resource in the running executable by its UTF-8 name and returns a view of the mapped
 * bytes without copying them.
 */
#include "platform/Resources.h"

#include <windows.h>

#include <string>

#include "platform/Exceptions.h"
#include "platform/WideText.h"

namespace Ledgerwick {

std::string_view ResourceBytes(std::string_view aName)
{
    const std::wstring name = Utf8ToWide(aName);
    // A loaded resource stays mapped with the executable until the process ends.
    HRSRC resource = ::FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10));
    // A null from any step passes through to the one check below.
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        throw EResourceNotFound("Resource not found: \"" + std::string(aName) + "\"");
    return {static_cast<const char*>(bytes), ::SizeofResource(nullptr, resource)};
}

}  // namespace Ledgerwick
