#pragma once

#include <string>
#include <vector>

#include "json/Json.h"

namespace Ledgerwick {

class TInstallationBoundary;

/// Renders the document in the SBOM text form, checks the text with the validator and, when it passed, replaces
/// the file at the path with it atomically; a path below the installation's root is written inside its boundary
/// as the anchor SBOMs are (WriteFileInside). Answers the findings; when there are any, nothing is written. Raises what
/// the write raises.
std::vector<std::string> WriteCheckedSbom(const TJsonDocument& aDocument, const std::string& aPath,
                                          const TInstallationBoundary& aBoundary);

}  // namespace Ledgerwick
