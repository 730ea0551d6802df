#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/SbomChecks.h"

namespace Ledgerwick {

class TRadLib;
class TRadLibCatalog;

/// Writes the SBOM of one library and answers the path written; raises when it cannot.
using TSbomWrite = std::function<std::string(const TRadLib& aLib)>;

/// The operations of the lower layers that the commands call. Standard() gives the real ones; a test replaces
/// single members to reach paths that a real installation cannot show on demand.
struct TCommandCore {
    /// Empties the catalog and fills it from the installation at the root; raises on failure.
    std::function<void(TRadLibCatalog& aCatalog, const std::string& aStudioRoot)> Scan;
    /// After a successful scan: each library's SBOM compared with the one the writer would write now.
    std::function<TSbomChecks(const TRadLibCatalog& aCatalog, const std::string& aStudioRoot)> CheckSboms;
    /// A writer for one Generate run over the installation at the root.
    std::function<TSbomWrite(const std::string& aStudioRoot)> CreateWriter;
    /// The findings for one file, empty when it is valid.
    std::function<std::vector<std::string>(const std::string& aFileName)> ValidateFile;
    std::function<bool()> IsElevated;

    /// The catalog's scan, CheckSboms reading through the validator, TCdxWriter, TCdxValidator and TElevation.
    static TCommandCore Standard();
};

}  // namespace Ledgerwick
