/*
 * Walks the catalog once and fills a result list of the same length, so that a check and its
 * library share an index. Libraries that are external or have no SBOM keep their default entry,
 * and a file that cannot be read does not stop the others. SbomCheckOf reads the list and
 * tolerates an index past its end.
 */
#include "app/SbomChecks.h"

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Exceptions.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/SbomComparison.h"

namespace Ledgerwick {

TSbomChecks CheckSboms(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation, const TSbomRead& aRead)
{
    TSbomChecks checks(aCatalog.Count());
    bool hasFacts = false;
    TInstallationFacts facts;
    for (std::size_t i = 0; i < aCatalog.Count(); ++i) {
        const TRadLib& lib = aCatalog[i];
        if (lib.IsExternal() || lib.SbomFile().empty())
            continue;
        // The installation's facts are taken only when there is an SBOM to compare.
        if (!hasFacts) {
            facts = ReadInstallationFacts(aInstallation);
            hasFacts = true;
        }
        TSbomCheck& check = checks[i];
        // Set before the read, so that an unreadable file also counts as compared.
        check.Compared = true;
        std::string bytes;
        try {
            bytes = aRead(lib.SbomFile());
        } catch (const std::exception& E) {
            check.Differences = {"cannot read: " + ErrorMessage(E)};
            continue;
        }
        TSbomTextCheck textCheck = CheckSbomText(std::move(bytes), facts, lib);
        check.Differences = std::move(textCheck.Differences);
        check.HandAdded = std::move(textCheck.HandAdded);
    }
    return checks;
}

const TSbomCheck& SbomCheckOf(const TSbomChecks& aChecks, std::size_t aIndex)
{
    // Static, because the reference returned must outlive the call.
    static const TSbomCheck uncompared;
    return aIndex < aChecks.size() ? aChecks[aIndex] : uncompared;
}

}  // namespace Ledgerwick
