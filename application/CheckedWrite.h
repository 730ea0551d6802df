#pragma once

#include <string>
#include <vector>

#include "json/Json.h"

namespace Ledgerwick {

/// Renders the document in the SBOM text form, checks the text with the validator and, when it passed, replaces
/// the file at the path with it atomically. Answers the findings; when there are any, nothing is written. Raises
/// what the write raises.
std::vector<std::string> WriteCheckedSbom(const TJsonDocument& aDocument, const std::string& aPath);

}  // namespace Ledgerwick
