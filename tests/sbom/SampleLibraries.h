#pragma once

#include <string>

#include "catalog/Ledgerwick.Catalog.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick::Testing {

/// A Studio root in a scratch folder, ending in Studio/37.0, whose libraries are added by hand instead of by a
/// scan; each added library gets its folder below source.
class TSampleInstallation {
public:
    TSampleInstallation();

    const std::string& Root() const { return FRoot; }
    TRadLibCatalog& Catalog() { return FCatalog; }

    TRadLib& AddLibrary(const std::string& aFolder, const std::string& aDisplayName, const std::string& aVersion,
                        TRadPersonality aPersonality, const std::string& aDescription = {});
    static void AddDependency(TRadLib& aLib, TRadLib& aDependency);

    /// The library with two dependencies whose SBOM the golden text shows.
    TRadLib& AddGoldenLibrary();

private:
    TTempDir FDir;
    std::string FRoot;
    TRadLibCatalog FCatalog;
};

} // namespace Ledgerwick::Testing
