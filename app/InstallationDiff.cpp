/*
 * Compares two catalogs in two passes. The first walks the newer catalog, pairs each library with
 * an unused older one of the same folded folder name, and records it as added or, if facts differ,
 * as changed. The second reports the older libraries that no pairing has marked. Within a pair,
 * plain fields are compared directly and dependencies as sets of folded folder names.
 */
#include "app/InstallationDiff.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

TDiffLibrary DiffLibraryOf(const TRadLib& aLib)
{
    return {aLib.Folder(), aLib.DisplayName(), aLib.Version(), aLib.PersonalityText(), aLib.IsExternal()};
}

void CompareField(std::vector<TLibraryChange>& aChanges, const char* aField, const std::string& aOld,
                  const std::string& aNew)
{
    // Unlike folder names, values are compared exactly, so a change of letter case alone is
    // recorded.
    if (aOld != aNew)
        aChanges.push_back({aField, aOld, aNew});
}

std::unordered_set<std::string> DependencyKeys(const TRadLib& aLib)
{
    std::unordered_set<std::string> keys;
    for (const TRadLib* dependency : aLib.Dependencies())
        keys.insert(AsciiLower(dependency->Folder()));
    return keys;
}

std::vector<TLibraryChange> Changes(const TRadLib& aOld, const TRadLib& aNew)
{
    std::vector<TLibraryChange> changes;
    CompareField(changes, "displayName", aOld.DisplayName(), aNew.DisplayName());
    CompareField(changes, "version", aOld.Version(), aNew.Version());
    CompareField(changes, "personality", aOld.PersonalityText(), aNew.PersonalityText());
    CompareField(changes, "external", aOld.IsExternal() ? "true" : "false", aNew.IsExternal() ? "true" : "false");
    const std::unordered_set<std::string> oldKeys = DependencyKeys(aOld);
    const std::unordered_set<std::string> newKeys = DependencyKeys(aNew);
    // Walks the list and not the key set, so that the changes follow the catalog's order and show
    // the folder in its own letter case.
    for (const TRadLib* dependency : aNew.Dependencies())
        if (!oldKeys.contains(AsciiLower(dependency->Folder())))
            changes.push_back({"dependency", std::nullopt, dependency->Folder()});
    for (const TRadLib* dependency : aOld.Dependencies())
        if (!newKeys.contains(AsciiLower(dependency->Folder())))
            changes.push_back({"dependency", dependency->Folder(), std::nullopt});
    return changes;
}

}  // namespace

TInstallationDiff DiffInstallations(const TRadLibCatalog& aOld, const TRadLibCatalog& aNew)
{
    // Off Windows two folders may differ only in letter case; each is matched at most once, in list order.
    std::unordered_map<std::string, std::vector<std::size_t>> oldByKey;
    // Filled from the last index to the first, so that back() yields the lowest unused one: "Abc"
    // at 2 and "ABC" at 5 give the list {5, 2}, and 2 is taken first.
    for (std::size_t i = aOld.Count(); i-- > 0;)
        oldByKey[AsciiLower(aOld[i].Folder())].push_back(i);
    std::vector<bool> matched(aOld.Count(), false);

    TInstallationDiff diff;
    for (std::size_t i = 0; i < aNew.Count(); ++i) {
        const TRadLib& now = aNew[i];
        const auto found = oldByKey.find(AsciiLower(now.Folder()));
        // The list can be present but empty once earlier libraries have used up its indexes; a
        // surplus library then counts as added.
        if (found == oldByKey.end() || found->second.empty()) {
            diff.Added.push_back(DiffLibraryOf(now));
            continue;
        }
        const std::size_t match = found->second.back();
        found->second.pop_back();
        matched[match] = true;
        std::vector<TLibraryChange> changes = Changes(aOld[match], now);
        // A folder renamed only in letter case is still paired, and with equal facts it is not
        // reported.
        if (!changes.empty())
            diff.Changed.push_back({now.Folder(), std::move(changes)});
    }
    for (std::size_t i = 0; i < aOld.Count(); ++i)
        if (!matched[i])
            diff.Removed.push_back(DiffLibraryOf(aOld[i]));
    return diff;
}

}  // namespace Ledgerwick
