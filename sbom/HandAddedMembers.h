#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "json/Json.h"

namespace Ledgerwick {

/// The members of an SBOM that the writer never writes, which rewriting the file therefore drops.
struct THandAddedMembers {
    /// The places of the first of them in document order, as findings give places ("annotations",
    /// "components[0]/hashes", "metadata/properties[4]"); a name from the file is cut after 256 characters with
    /// "…".
    std::vector<std::string> Places;
    /// How many there are in all.
    std::size_t Count = 0;
};

/// The most places THandAddedMembers lists.
inline constexpr std::size_t MaxHandAddedPlaces = 10;

/// The members of aExisting at places where no SBOM of the writer has a member of that name, objects and arrays
/// where the writer writes another kind of value, and the elements
/// of the arrays that the writer fills from a fixed list (the metadata's properties by name, the subject's
/// external references by type, the tools by publisher, the lifecycles by phase) that are not on its list. Below
/// such a member nothing more is counted. A document that is no object has none.
THandAddedMembers HandAddedMembers(const TJsonValue& aExisting);

/// "annotations, components[0]/hashes" and, when there are more than listed, " and N more".
std::string HandAddedText(const THandAddedMembers& aMembers);

}  // namespace Ledgerwick
