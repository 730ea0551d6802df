#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SbomChecks.h"
#include "validation/Finding.h"

namespace Ledgerwick {

class TInstallation;
class TInstallationBoundary;
class TRadLib;
class TRadLibCatalog;

/// Writes the SBOM of one library and answers the path written; raises when it cannot.
using TSbomWrite = std::function<std::string(const TRadLib& aLib)>;

/// The operations of the lower layers that the commands call. Standard() gives the real ones; a test replaces
/// single members to reach paths that a real installation cannot show on demand.
struct TCommandCore {
    /// The installation of the root text for one scan, made canonical; raises as TInstallation does.
    std::function<std::shared_ptr<const TInstallation>(const std::string& aStudioRoot)> OpenInstallation;
    /// Empties the catalog and fills it from the installation; raises on failure.
    std::function<void(TRadLibCatalog& aCatalog, const TInstallation& aInstallation)> Scan;
    /// After a successful scan: each library's SBOM compared with the one the writer would write now.
    std::function<TSbomChecks(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation)> CheckSboms;
    /// A writer for one Generate run over the installation, which outlives it.
    std::function<TSbomWrite(const TInstallation& aInstallation)> CreateWriter;
    /// The findings for one file, empty when it is valid; a file of an installation is read inside its boundary,
    /// given then.
    std::function<TFindings(const std::string& aFileName, const TInstallationBoundary* aBoundary)> ValidateFile;
    std::function<bool()> IsElevated;

    /// TInstallation, the catalog's scan, CheckSboms reading through the validator, TCdxWriter, TCdxValidator and
    /// TElevation.
    static TCommandCore Standard();
};

}  // namespace Ledgerwick
