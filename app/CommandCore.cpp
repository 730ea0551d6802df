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
    core.CreateWriter = [](const std::string& aStudioRoot) -> TSbomWrite {
        auto writer = std::make_shared<const TCdxWriter>(aStudioRoot);
        return [writer](const TRadLib& aLib) { return writer->WriteSbom(aLib); };
    };
    core.ValidateFile = [](const std::string& aFileName) { return TCdxValidator::CheckFile(aFileName); };
    core.IsElevated = &TElevation::IsElevated;
    return core;
}

}  // namespace Ledgerwick
