/*
 * Looks up resources by exact name in a table built into the program. ResourceBytes returns a view
 * of the table's own bytes and throws for an unknown name, while OwnManifestBytes returns a copy
 * and treats a missing or empty manifest as none.
 */
#include "platform/Resources.h"

#include "platform/EmbeddedResources.h"
#include "platform/Exceptions.h"

namespace Ledgerwick {

namespace {

const TEmbeddedResource* FindEmbedded(std::string_view aName)
{
    for (std::size_t i = 0; i < GEmbeddedResourceCount; ++i) {
        if (aName == GEmbeddedResources[i].Name)
            return &GEmbeddedResources[i];
    }
    return nullptr;
}

std::string_view BytesOf(const TEmbeddedResource& aResource)
{
    // The explicit size lets a resource contain zero bytes.
    return {reinterpret_cast<const char*>(aResource.Bytes), aResource.Size};
}

}  // namespace

std::string_view ResourceBytes(std::string_view aName)
{
    const TEmbeddedResource* resource = FindEmbedded(aName);
    if (resource == nullptr)
        throw EResourceNotFound("Resource not found: \"" + std::string(aName) + "\"");
    return BytesOf(*resource);
}

std::optional<std::string> OwnManifestBytes()
{
    const TEmbeddedResource* resource = FindEmbedded("APP_MANIFEST");
    if (resource == nullptr || resource->Size == 0)
        return std::nullopt;
    return std::string(BytesOf(*resource));
}

}  // namespace Ledgerwick
