#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "application/PackageNames.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"

namespace Ledgerwick {

/// What a library's own runtime package in the bin folder says of itself.
struct TLibraryPackage {
    /// The package file, "" when the library has none there.
    std::string File;
    /// The module names of its import table.
    std::vector<std::string> Imports;
    /// The units its "PACKAGEINFO" lists.
    std::vector<std::string> Units;
};

/// The library a unit belongs to, and the first other library that holds a unit of the same name.
struct TUnitHome {
    std::size_t Library = 0;
    /// True when the library's package contains the unit; false when only a source file was found.
    bool InPackage = false;
    std::optional<std::size_t> Other;
};

/// How far the source files below the library folders are searched.
struct TUnitIndexBounds {
    /// Folders below a library folder.
    std::size_t MaxDepth = 16;
    /// Entries listed in all library folders together, folders included.
    std::size_t MaxEntries = 200000;
};

/// Units of an installation by name, built once per run: first the units the libraries' own packages contain
/// (unit -> package -> library), then the "<unit>.pas" files below the library folders. A unit in two libraries
/// belongs to the one whose package contains it, else to the first in scan order. Names compare by ASCII letters
/// without case. Reads keep to the installation's boundary; while it is active (a run with administrator rights)
/// no link below a library folder is followed, and links to files are not counted either.
class TUnitIndex {
public:
    /// Raises only for a bin folder or package name no path may hold.
    TUnitIndex(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation, TUnitIndexBounds aBounds = {});

    /// The library of the unit, or nothing.
    const TUnitHome* Find(std::string_view aUnit) const;
    /// The package of each library of the catalog, in catalog order.
    const std::vector<TLibraryPackage>& Packages() const { return FPackages; }
    /// Damaged or unreadable packages and the bounds reached, in the order met.
    const std::vector<TScanWarning>& Warnings() const { return FWarnings; }
    /// The number of source files indexed.
    std::size_t SourceFiles() const { return FSourceFiles; }

private:
    void ReadPackages(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation);
    void IndexSources(const TRadLibCatalog& aCatalog, const TInstallationBoundary& aBoundary, TUnitIndexBounds aBounds);
    void Add(std::string_view aUnit, std::size_t aLibrary, bool aInPackage);

    std::unordered_map<std::string, TUnitHome> FUnits;
    std::vector<TLibraryPackage> FPackages;
    std::vector<TScanWarning> FWarnings;
    std::size_t FSourceFiles = 0;
};

/// The warning for a damaged "PACKAGEINFO": the file, the resource, what went wrong and what was read.
std::string PackageInfoWarning(const std::string& aFile, const std::string& aProblem, std::size_t aRequires,
                               std::size_t aUnits);

}  // namespace Ledgerwick
