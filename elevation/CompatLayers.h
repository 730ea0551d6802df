#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Ledgerwick {

/// The layer names of a compatibility-layers value, split at every single blank. A token that begins with a
/// quotation mark runs to the matching closing one, which is removed; two quotation marks inside stand for one.
/// Doubled blanks give empty tokens.
std::vector<std::string> SplitLayerTokens(const std::string& aText);

/// The tokens joined with single blanks; a token holding a blank or a quotation mark is written in quotation
/// marks with each inner quotation mark doubled.
std::string JoinLayerTokens(const std::vector<std::string>& aTokens);

/// The value text with RUNASADMIN set (aMark true) or removed, every other layer kept in order behind the
/// leading "~"; nothing when no layer remains, so that the value is to be deleted.
std::optional<std::string> WithRunAsAdmin(const std::string& aText, bool aMark);

}  // namespace Ledgerwick
