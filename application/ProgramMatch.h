#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "application/PackageNames.h"
#include "application/ProgramFacts.h"
#include "application/UnitIndex.h"

namespace Ledgerwick {

/// How a program holds a library: as runtime packages it loads, compiled in, or both.
enum TLinkage : unsigned { lkRuntimePackage = 1, lkStatic = 2 };

/// "runtime-package", "static" or "runtime-package static".
std::string LinkageText(unsigned aLinkage);

/// One library a program uses.
struct TLibraryUse {
    std::size_t Library = 0;
    /// TLinkage bits.
    unsigned Linkage = 0;
    /// True when the program names it itself, false when only packages it loads import it.
    bool Direct = false;
};

/// What the programs given contain of the installation.
struct TProgramMatch {
    /// The runtime packages it imports (the modules ending in ".bpl") or requires, as named where first met, in
    /// that order; a package named both ways, or in two spellings, is listed once.
    std::vector<std::string> Packages;
    /// The units it contains, the main unit left out.
    std::vector<std::string> Units;
    /// The libraries, in the order first met.
    std::vector<TLibraryUse> Libraries;
    /// The units that no library holds, in the order met, each name once.
    std::vector<std::string> UnmatchedUnits;
    std::vector<TScanWarning> Warnings;
};

/// Matches one program against the installation: its imports (those ending in the package suffix and ".bpl")
/// and required packages give libraries used as runtime packages, whose own packages' imports are followed in
/// turn; its contained units give libraries compiled in. Never raises.
TProgramMatch MatchProgram(const TProgramFacts& aProgram, const TRadLibCatalog& aCatalog, const TUnitIndex& aIndex,
                           const TPackageNames& aNames);

/// The libraries of several matches together, linkage and directness merged, in the order first met.
std::vector<TLibraryUse> MergeLibraryUses(const std::vector<TProgramMatch>& aMatches);

}  // namespace Ledgerwick
