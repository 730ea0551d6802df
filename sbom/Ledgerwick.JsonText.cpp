/*
 * Renders a JSON tree as text in the common SBOM layout.
 */
#include "sbom/Ledgerwick.JsonText.h"

#include "json/JsonWrite.h"

namespace Ledgerwick {

std::string FormatJson(const TJsonValue& aRoot, int aIndent)
{
    return WriteJsonText(aRoot, SbomTextLayout(aIndent));
}

}  // namespace Ledgerwick
