#include "elevation/ManifestCheck.h"

#include <utility>

#include "platform/Text.h"

namespace Ledgerwick {

TManifestCheck::TManifestCheck(TReadManifest aReadManifest) : FReadManifest(std::move(aReadManifest)) {}

bool TManifestCheck::RequiresAdministrator()
{
    if (FAnswer == TAnswer::aUnknown) {
        // Settled before reading, so that a manifest which cannot be read is never tried again.
        FAnswer = TAnswer::aNo;
        const std::optional<std::string> manifest = FReadManifest();
        if (manifest && ContainsTextAscii(*manifest, "requireAdministrator"))
            FAnswer = TAnswer::aYes;
    }
    return FAnswer == TAnswer::aYes;
}

}  // namespace Ledgerwick
