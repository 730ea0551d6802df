#include "app/CommandCore.h"

#include <memory>

#include "catalog/Ledgerwick.Catalog.h"
#include "elevation/Ledgerwick.Elevation.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {

TCommandCore TCommandCore::Standard()
{
    TCommandCore core;
    core.Scan = [](TRadLibCatalog& aCatalog, const std::string& aStudioRoot) { aCatalog.Scan(aStudioRoot); };
    core.CheckSboms = [](const TRadLibCatalog& aCatalog, const std::string& aStudioRoot) {
        // Through the validator's reading, so that a file is read under the same rules whichever command reads it.
        return Ledgerwick::CheckSboms(aCatalog, aStudioRoot, &TCdxValidator::ReadFile);
    };
    core.CreateWriter = [](const std::string& aStudioRoot) -> TSbomWrite {
        auto writer = std::make_shared<const TCdxWriter>(aStudioRoot);
        return [writer](const TRadLib& aLib) { return writer->WriteSbom(aLib); };
    };
    core.ValidateFile = &TCdxValidator::ValidateFile;
    core.IsElevated = &TElevation::IsElevated;
    return core;
}

}  // namespace Ledgerwick
