#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/TextDigest.h"

namespace Ledgerwick {

/// The most dependencies of an existing SBOM that a comparison names as removed; beyond them one reason says that
/// there are more.
inline constexpr std::size_t MaxListedRemovedDependencies = 100;

/// The name by which a dependency of an existing SBOM pairs with one of the writer's: the package URL without its
/// version. One known only by its start (aCut) has a name only when its version begins there; else its name is
/// longer than any of the writer's texts.
std::optional<std::string_view> DependencyName(std::string_view aPurl, bool aCut = false);

/// The writer's "dependsOn" texts of the subject, with what finds them by text and by name.
class TWrittenDependsOn {
public:
    explicit TWrittenDependsOn(std::vector<std::string> aTexts);
    TWrittenDependsOn(const TWrittenDependsOn&) = delete;
    TWrittenDependsOn& operator=(const TWrittenDependsOn&) = delete;

    std::size_t Count() const { return FTexts.size(); }
    /// The place of the text in the list; the first where it stands twice.
    std::optional<std::size_t> Find(std::string_view aText) const;
    bool HasName(std::string_view aName) const { return FNames.contains(aName); }

private:
    std::vector<std::string> FTexts;
    std::unordered_map<std::string_view, std::size_t> FPlaces;
    std::unordered_set<std::string_view> FNames;
};

/// A "dependsOn" list of an existing SBOM, kept as far as a comparison with the writer's list needs it, so that
/// what is kept does not grow with the list: which of the writer's texts it holds, and of its other texts, each
/// once in the order of its first place, the first ones (as many as are named as removed, and one more for each of
/// the writer's texts, which may pair with one), then the first one of each name of the writer's texts that those
/// do not have.
struct TDependsOnFacts {
    /// By the writer's list: whether this list holds that text.
    std::vector<bool> Written;
    std::vector<std::string> Others;
    /// Of Others: whether it is only the start of a text too long to be one of the writer's.
    std::vector<bool> Cut;
    /// How many of Others are the first ones; those after them are kept for their names.
    std::size_t FirstCount = 0;
    /// True when the list holds other texts beyond those kept.
    bool More = false;
};

/// Collects TDependsOnFacts from the texts of a list, one at a time.
class TDependsOnCollector {
public:
    /// A text of the list as the comparison keeps it: its start when aCut, then with the digest of all of it.
    void Add(std::string aHead, bool aCut, const std::optional<TTextDigest>& aDigest,
             const TWrittenDependsOn& aWritten);
    TDependsOnFacts Take(const TWrittenDependsOn& aWritten);

private:
    void Keep(std::string aHead, bool aCut);

    std::vector<bool> FWritten;
    // Where the texts stay put, since FDistinct and FNames look at them.
    std::deque<std::string> FOthers;
    std::vector<bool> FCut;
    std::size_t FFirstCount = 0;
    bool FMore = false;
    std::unordered_set<std::string_view> FDistinct;
    std::set<TTextDigest> FDistinctCut;
    // The names of the writer's texts that a kept other text has.
    std::unordered_set<std::string_view> FNames;
};

}  // namespace Ledgerwick
