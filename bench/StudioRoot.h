#pragma once

#include <cstddef>
#include <filesystem>

namespace Ledgerwick::Bench {

/// Writes a Studio root (aRoot, the folder named after its version label, such as .../37.0) of aLibraryCount
/// libraries, each with its catalog row, its folder and a package that imports the runtime library and five of
/// its neighbours, plus bds.exe. aPackageBytes 0 leaves the packages as small as their headers, resources and
/// imports make them.
void WriteStudioRoot(const std::filesystem::path& aRoot, int aLibraryCount, std::size_t aPackageBytes = 0);

}  // namespace Ledgerwick::Bench
