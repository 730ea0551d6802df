/*
 * Looks a resource up by its exact name, case included, in the embedded table; the view returned
 * points at the table's own bytes, so nothing is copied.
 */
#include "platform/Resources.h"

#include <string>

#include "platform/EmbeddedResources.h"
#include "platform/Exceptions.h"

namespace Ledgerwick {

std::string_view ResourceBytes(std::string_view aName)
{
    for (std::size_t i = 0; i < GEmbeddedResourceCount; ++i) {
        const TEmbeddedResource& resource = GEmbeddedResources[i];
        if (aName == resource.Name)
            return {reinterpret_cast<const char*>(resource.Bytes), resource.Size};
    }
    throw EResourceNotFound("Resource not found: \"" + std::string(aName) + "\"");
}

}  // namespace Ledgerwick
