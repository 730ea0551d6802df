#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick::Testing {

/// A Studio root in a scratch folder, ending in Studio/37.0, whose libraries are added by hand instead of by a
/// scan; each added library gets its folder below source.
class TSampleInstallation {
public:
    TSampleInstallation();

    const std::string& Root() const { return FRoot; }
    TRadLibCatalog& Catalog() { return FCatalog; }

    /// The dependencies must be libraries added before.
    TRadLib& AddLibrary(const std::string& aFolder, const std::string& aDisplayName, const std::string& aVersion,
                        TRadPersonality aPersonality, const std::string& aDescription = {},
                        std::vector<TRadLib*> aDependencies = {});

    /// The copyright text of the IDE that AddIde writes by default.
    static constexpr char IdeCopyright[] = "Copyright \xC2\xA9 1995-2026 Embarcadero Technologies, Inc.";
    /// Writes the IDE executable at the path below the root, with a version resource holding the file version
    /// (none when not given) and the LegalCopyright string (none when empty).
    void AddIde(const std::string& aRelativePath = "bin/bds.exe",
                std::optional<TVersionNumbers> aFileVersion = TVersionNumbers{37, 0, 57242, 3601},
                const std::string& aCopyright = IdeCopyright);

    /// The library with two dependencies whose SBOM the golden text shows (with the IDE of AddIde()).
    TRadLib& AddGoldenLibrary();

    struct TWrittenSbom {
        std::string Shape;
        std::string Path;
    };
    /// Adds libraries of every shape the writer knows (dependencies or none, each personality, no version,
    /// blanks, capitals and non-ASCII letters in the folder, texts that need escaping, an empty version label)
    /// and writes their SBOMs, the IDE of AddIde() included.
    std::vector<TWrittenSbom> WriteEveryShape();

private:
    TTempDir FDir;
    std::string FRoot;
    TRadLibCatalog FCatalog;
};

}  // namespace Ledgerwick::Testing
