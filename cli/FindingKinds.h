#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// A finding line taken apart: "error" or "warning", the place in the document and the message.
struct TFindingParts {
    std::string Level;
    std::string Place;
    std::string Message;
};

/// Splits "<level>: <place> - <message>" at the first ": " and the first " - " after it. A line without them
/// keeps what there is in the message.
TFindingParts SplitFinding(std::string_view aFinding);

/// One kind of finding, as a rule of a report.
struct TFindingKind {
    const char* Id;
    const char* Description;
};

/// Every kind, in a fixed order; the last one takes what no other describes.
const std::vector<TFindingKind>& FindingKinds();

/// The index in FindingKinds() of the kind a finding belongs to, told by its place and message.
std::size_t FindingKindOf(const TFindingParts& aFinding);

}  // namespace Ledgerwick
