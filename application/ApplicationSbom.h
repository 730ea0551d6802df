#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "application/AnchorLinks.h"
#include "application/ProgramMatch.h"

#include "json/Json.h"

namespace Ledgerwick {

/// One program given, with what it was found to contain.
struct TMatchedProgram {
    TProgramFacts Facts;
    TProgramMatch Match;
};

/// What names the application; empty fields are taken from the first program.
struct TApplicationNaming {
    std::string ProductName;
    std::string ProductVersion;
};

/// The SBOM of an application and how it was made.
struct TApplicationSbom {
    std::vector<TMatchedProgram> Programs;
    /// The libraries used, in the order first met, and the link to each one's anchor SBOM.
    std::vector<TLibraryUse> Libraries;
    std::vector<TAnchorLink> Links;
    /// The units no library holds, over all programs, each name once.
    std::size_t UnmatchedUnits = 0;
    /// Libraries of the installation that are not external and have no current anchor SBOM.
    std::size_t MissingAnchors = 0;
    /// What the unit index, the programs and the anchors gave to warn about, in that order.
    std::vector<TScanWarning> Warnings;
    TJsonDocument Document;
};

/// The name of the application when none is given: ProductName, else FileDescription, else the file name
/// without its extension.
std::string ApplicationName(const TProgramFacts& aProgram);
/// ProductVersion, else the file version.
std::string ApplicationVersion(const TProgramFacts& aProgram);

/// Reads the programs (at least one) and matches them against the scanned installation, whose unit index is
/// built once, and builds the SBOM of the application they make. The catalog is the installation's last scan.
/// Raises EProgramFile for a file that cannot be read or is no PE image.
TApplicationSbom MakeApplicationSbom(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation,
                                     const std::vector<std::string>& aFiles, const TApplicationNaming& aNaming);

/// The SBOM of the whole installation: every library of the scan with the link to its anchor SBOM (none for
/// external ones) and the scan's dependencies. Warnings name the libraries whose anchor SBOM is missing or
/// outdated.
struct TInstallationSbom {
    std::vector<TScanWarning> Warnings;
    TJsonDocument Document;
};
TInstallationSbom MakeInstallationSbom(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation);

}  // namespace Ledgerwick
