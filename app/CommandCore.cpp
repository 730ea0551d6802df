/*
 * Fills each member of TCommandCore with its real implementation, so that commands reach the lower
 * layers through replaceable functions. Nothing is opened or read here; the work starts when a
 * member is called. OpenInstallation hands out shared ownership, while the scan and the SBOM check
 * only borrow the installation.
 */
#include "app/CommandCore.h"

#include <memory>

#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"
#include "elevation/Ledgerwick.Elevation.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {

TCommandCore TCommandCore::Standard()
{
    TCommandCore core;
    core.OpenInstallation = [](const std::string& aStudioRoot) {
        return std::make_shared<const TInstallation>(aStudioRoot);
    };
    core.Scan = [](TRadLibCatalog& aCatalog, const TInstallation& aInstallation) { aCatalog.Scan(aInstallation); };
    // The namespace is spelled out because the bare name would find the member of the same name
    // before the free function.
    core.CheckSboms = [](const TRadLibCatalog& aCatalog, const TInstallation& aInstallation) {
        // Through the validator's reading, so that a file is read under the same rules whichever command reads it:
        // the installation's boundary and the size limit.
        return Ledgerwick::CheckSboms(aCatalog, aInstallation, [&aInstallation](const std::string& aFile) {
            return TCdxValidator::ReadFileBytes(aFile, DefaultMaxSbomSize, &aInstallation.Boundary());
        });
    };
    core.CreateWriter = [](const TInstallation& aInstallation) -> TSbomWrite {
        // Copies of the returned function share this one writer, which is freed with the last of
        // them.
        auto writer = std::make_shared<const TCdxWriter>(aInstallation);
        return [writer](const TRadLib& aLib) { return writer->WriteSbom(aLib); };
    };
    core.ValidateFile = [](const std::string& aFileName, const TInstallationBoundary* aBoundary) {
        return TCdxValidator::CheckFile(aFileName, DefaultMaxSbomSize, aBoundary);
    };
    core.IsElevated = &TElevation::IsElevated;
    return core;
}

}  // namespace Ledgerwick
