#include "sbom/DependsOnFacts.h"

#include <iterator>

namespace Ledgerwick {

std::optional<std::string_view> DependencyName(std::string_view aPurl, bool aCut)
{
    const std::size_t at = aPurl.find('@');
    if (aCut && at == std::string_view::npos)
        return std::nullopt;
    return aPurl.substr(0, at);
}

TWrittenDependsOn::TWrittenDependsOn(std::vector<std::string> aTexts) : FTexts(std::move(aTexts))
{
    for (std::size_t i = 0; i < FTexts.size(); ++i) {
        FPlaces.try_emplace(FTexts[i], i);
        FNames.insert(*DependencyName(FTexts[i]));
    }
}

std::optional<std::size_t> TWrittenDependsOn::Find(std::string_view aText) const
{
    const auto place = FPlaces.find(aText);
    if (place == FPlaces.end())
        return std::nullopt;
    return place->second;
}

void TDependsOnCollector::Add(std::string aHead, bool aCut, const std::optional<TTextDigest>& aDigest,
                              const TWrittenDependsOn& aWritten)
{
    // A cut text is longer than any of the writer's, so it is one of the others.
    if (!aCut) {
        if (const auto place = aWritten.Find(aHead)) {
            FWritten.resize(aWritten.Count());
            FWritten[*place] = true;
            return;
        }
    }
    // Repeats add nothing to a set, and a hand-edited file may repeat one without end.
    if (aCut ? FDistinctCut.contains(*aDigest) : FDistinct.contains(aHead))
        return;
    if (FFirstCount < MaxListedRemovedDependencies + aWritten.Count()) {
        if (aCut)
            FDistinctCut.insert(*aDigest);
        Keep(std::move(aHead), aCut);
        ++FFirstCount;
        return;
    }
    // Beyond the first ones only the first other text of a name of the writer's is kept: the one a text of that
    // name pairs with.
    const std::optional<std::string_view> name = DependencyName(aHead, aCut);
    if (name && aWritten.HasName(*name) && !FNames.contains(*name)) {
        if (aCut)
            FDistinctCut.insert(*aDigest);
        Keep(std::move(aHead), aCut);
        return;
    }
    FMore = true;
}

void TDependsOnCollector::Keep(std::string aHead, bool aCut)
{
    FOthers.push_back(std::move(aHead));
    FCut.push_back(aCut);
    const std::string& kept = FOthers.back();
    if (!aCut)
        FDistinct.insert(kept);
    if (const std::optional<std::string_view> name = DependencyName(kept, aCut))
        FNames.insert(*name);
}

TDependsOnFacts TDependsOnCollector::Take(const TWrittenDependsOn& aWritten)
{
    TDependsOnFacts facts;
    facts.Written = std::move(FWritten);
    facts.Written.resize(aWritten.Count());
    facts.Others.assign(std::make_move_iterator(FOthers.begin()), std::make_move_iterator(FOthers.end()));
    facts.Cut = std::move(FCut);
    facts.FirstCount = FFirstCount;
    facts.More = FMore;
    *this = {};
    return facts;
}

}  // namespace Ledgerwick
