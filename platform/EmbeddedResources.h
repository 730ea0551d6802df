#pragma once

#include <cstddef>

namespace Ledgerwick {

/// One resource that the build embedded in the program: its name and its bytes.
struct TEmbeddedResource {
    const char* Name;
    const unsigned char* Bytes;
    std::size_t Size;
};

/// The table of the program's own resources, generated at build time by resources/CMakeLists.txt into the
/// library ledgerwick_resources.
extern const TEmbeddedResource GEmbeddedResources[];
extern const std::size_t GEmbeddedResourceCount;

}  // namespace Ledgerwick
