/*
 * Renders an SBOM to text, validates that text and writes it only when there are no findings, so
 * what was checked is exactly what is handed to the write.
 */
#include "application/CheckedWrite.h"

#include "platform/FileWrite.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {

std::vector<std::string> WriteCheckedSbom(const TJsonDocument& aDocument, const std::string& aPath,
                                          const TInstallationBoundary& aBoundary)
{
    const std::string text = FormatJson(aDocument.Root(), 2);
    std::vector<std::string> findings = TCdxValidator::ValidateText(text);
    if (findings.empty())
        WriteFileInside(aBoundary, aPath, text);
    return findings;
}

}  // namespace Ledgerwick
