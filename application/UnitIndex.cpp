/*
 * Builds the map from unit name to library and answers lookups in it. The constructor fills it in
 * two passes, first from the libraries' packages, then from source files. Both go through Add,
 * which lets the first library keep a name, so the order of the passes is what puts packages ahead
 * of sources. Names are lower-cased both on entry and on lookup. A package that is damaged or
 * cannot be read leaves a warning, and the next library follows.
 */
#include "application/UnitIndex.h"

#include "pe/PePackageInfo.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace Ledgerwick {

std::string PackageInfoWarning(const std::string& aFile, const std::string& aProblem, std::size_t aRequires,
                               std::size_t aUnits)
{
    return "PACKAGEINFO of " + aFile + " is damaged - " + aProblem +
           "; read up to there: " + std::to_string(aRequires) + " required packages, " + std::to_string(aUnits) +
           " units";
}

TUnitIndex::TUnitIndex(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation, TUnitIndexBounds aBounds)
{
    ReadPackages(aCatalog, aInstallation);
    IndexSources(aCatalog, aInstallation.Boundary(), aBounds);
}

const TUnitHome* TUnitIndex::Find(std::string_view aUnit) const
{
    const auto found = FUnits.find(AsciiLower(aUnit));
    return found != FUnits.end() ? &found->second : nullptr;
}

void TUnitIndex::Add(std::string_view aUnit, std::size_t aLibrary, bool aInPackage)
{
    if (aUnit.empty())
        return;
    // An existing entry is left as it is. If libraries 0, 2 and 5 add the same unit in that order,
    // Library stays 0, Other becomes 2 and 5 is not recorded.
    const auto [home, added] = FUnits.try_emplace(AsciiLower(aUnit), TUnitHome{aLibrary, aInPackage, std::nullopt});
    if (!added && home->second.Library != aLibrary && !home->second.Other)
        home->second.Other = aLibrary;
}

void TUnitIndex::ReadPackages(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation)
{
    // One slot per library keeps positions equal to the catalog's; a library skipped below leaves
    // its slot empty.
    FPackages.resize(aCatalog.Count());
    for (std::size_t i = 0; i < aCatalog.Count(); ++i) {
        const TRadLib& lib = aCatalog[i];
        if (lib.BplPrefix().empty())
            continue;
        const std::string file = aInstallation.PackageFile(lib.BplPrefix());
        const TPackageFacts& facts = aInstallation.Package(file);
        if (!facts.Exists)
            continue;
        TLibraryPackage& package = FPackages[i];
        package.Imports = facts.Imports;
        // The scan read the package's imports; its units are read here, from a file opened once more.
        try {
            const TReadOnlyFile source(file, &aInstallation.Boundary());
            // Without a result the package still gets its File below, but no units.
            if (const auto info = ReadPePackageInfo(source)) {
                for (const TContainedUnit& unit : info->Contains)
                    package.Units.push_back(unit.Name);
                // The units read before the damage are kept and still go into the index.
                if (!info->Problem.empty())
                    FWarnings.push_back({lib.Folder(), PackageInfoWarning(file, info->Problem, info->Requires.size(),
                                                                          info->Contains.size())});
            }
        } catch (const std::exception& E) {
            // File stays empty and no unit of this package is indexed, though its Imports remain
            // set.
            FWarnings.push_back({lib.Folder(), "Package not read - " + ErrorMessage(E)});
            continue;
        }
        package.File = file;
        for (const std::string& unit : package.Units)
            Add(unit, i, true);
    }
}

}  // namespace Ledgerwick
