/*
 * Gives access to resources embedded in the running executable: one by name as raw bytes, and the
 * manifest. Both go through one lookup that finds, loads and locks the resource. A named resource
 * comes back as a view into the mapped executable, while the manifest is copied into a string.
 */
#include "platform/Resources.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/Exceptions.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

// A resource of the executable; it stays mapped with the executable until the process ends.
std::optional<std::string_view> OwnResource(const wchar_t* aName, const wchar_t* aType)
{
    // A null module stands for the executable that started the process.
    HRSRC resource = ::FindResourceW(nullptr, aName, aType);
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return std::nullopt;
    return std::string_view(static_cast<const char*>(bytes), ::SizeofResource(nullptr, resource));
}

}  // namespace

std::string_view ResourceBytes(std::string_view aName)
{
    const auto bytes = OwnResource(Utf8ToWide(aName).c_str(), MAKEINTRESOURCEW(10));
    if (!bytes)
        throw EResourceNotFound("Resource not found: \"" + std::string(aName) + "\"");
    return *bytes;
}

std::optional<std::string> OwnManifestBytes()
{
    const auto bytes = OwnResource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    // An empty resource counts as no manifest.
    if (!bytes || bytes->empty())
        return std::nullopt;
    return std::string(*bytes);
}

}  // namespace Ledgerwick
