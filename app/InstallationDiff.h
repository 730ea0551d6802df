#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Ledgerwick {

class TRadLibCatalog;

/// A library of one of the two installations, as a comparison names it.
struct TDiffLibrary {
    std::string Folder;
    std::string DisplayName;
    std::string Version;
    std::string Personality;
    bool External = false;
};

/// One fact of a library that differs: Field is "displayName", "version", "personality", "external" (the values
/// "true" and "false") or "dependency" (the folder of a dependency, with no old value when it was added and no
/// new one when it was removed).
struct TLibraryChange {
    std::string Field;
    std::optional<std::string> Old;
    std::optional<std::string> New;
};

/// A library of both installations whose facts differ; Folder is its name in the newer one.
struct TChangedLibrary {
    std::string Folder;
    std::vector<TLibraryChange> Changes;
};

struct TInstallationDiff {
    std::vector<TDiffLibrary> Added;
    std::vector<TDiffLibrary> Removed;
    std::vector<TChangedLibrary> Changed;

    bool Empty() const { return Added.empty() && Removed.empty() && Changed.empty(); }
};

/// Compares the libraries of two scanned installations, matched by folder name with only A to Z folded: those of
/// aNew that aOld lacks (in aNew's order), those of aOld that aNew lacks (in aOld's order), and those of both whose
/// display name, version, personality, external flag or dependencies differ (in aNew's order; dependencies
/// compared by folder name the same way, the added ones in aNew's order before the removed ones in aOld's).
TInstallationDiff DiffInstallations(const TRadLibCatalog& aOld, const TRadLibCatalog& aNew);

}  // namespace Ledgerwick
