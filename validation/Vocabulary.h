#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "validation/Pattern.h"
#include "json/Json.h"

namespace Ledgerwick {

/// Hashes strings and string views alike, so that lookups by a view into the document need no copy.
struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view aText) const noexcept { return std::hash<std::string_view>()(aText); }
};

/// A set of texts that compares exactly (case-sensitive) and looks up by views.
using TTextSet = std::unordered_set<std::string_view, TTextHash, std::equal_to<>>;

/// One vocabulary list of a schema, ready for the rules: a hash set of its entries' texts, which answers as
/// EnumContains does, and its list text (EnumText), made once. It views into the schema, which must outlive it.
class TEnumeration {
public:
    explicit TEnumeration(const TJsonValue& aList);

    bool Contains(std::string_view aValue) const { return FEntries.contains(aValue); }
    const std::string& ListText() const { return FListText; }

private:
    TTextSet FEntries;
    std::string FListText;
};

/// Everything the rules take from the two schemas, read from their paths once per loaded schema. A list or a
/// pattern that the schema does not give is left out, and the checks that would use it are skipped.
class TVocabulary {
public:
    /// Either argument may be nullptr.
    TVocabulary(const TJsonValue* aBomSchema, const TJsonValue* aSpdxIds);
    TVocabulary(const TVocabulary&) = delete;
    TVocabulary& operator=(const TVocabulary&) = delete;

    std::optional<TEnumeration> CompTypes;
    std::optional<TEnumeration> ExtRefTypes;
    std::optional<TEnumeration> HashAlgs;
    std::optional<TEnumeration> LifecyclePhases;
    std::optional<TEnumeration> Acknowledgements;
    std::optional<TEnumeration> SpdxIds;
    const TPattern SerialPattern;
    const TPattern HashContentPattern;
};

}  // namespace Ledgerwick
