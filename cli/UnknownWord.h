#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Ledgerwick {

/// The candidate closest to aWord by edit distance (a swap of two neighbours counts as one edit), or the one
/// candidate that begins with it; nothing when none is close enough to be what was meant.
std::optional<std::string> ClosestWord(const std::string& aWord, const std::vector<std::string>& aCandidates);

/// After a parse of aArguments (in command-line order) that failed: the first word the command line did not
/// take, as a usage message such as "unknown command \"scna\" - did you mean \"scan\"?" or "unknown option
/// \"--jsn\" - did you mean \"--json\"?"; nothing when every word was taken and the error lies elsewhere.
std::optional<std::string> UnknownWordMessage(const CLI::App& aApp, const std::vector<std::string>& aArguments);

}  // namespace Ledgerwick
