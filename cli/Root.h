#pragma once

#include <optional>
#include <string>

namespace Ledgerwick {

/// The Studio root the tool works on: the one given on the command line, else the setting StudioRoot when that
/// folder exists, else the installation the system knows of; trimmed and canonical (CanonicalStudioRoot). ""
/// when there is none.
std::string ChooseStudioRoot(const std::optional<std::string>& aGiven);

/// A root as the scan and the writer need it: absolute, without "." or ".." steps and without a separator at
/// the end, so that its last part is the version label ("R/37.0//" and "R/37.0/." both give "R/37.0"). "" stays
/// "". Raises EArgumentError for a root that is not UTF-8 text, which no SBOM may hold.
std::string CanonicalStudioRoot(const std::string& aRoot);

}  // namespace Ledgerwick
