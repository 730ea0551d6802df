/*
 * Works out which libraries of the installation a program uses, and how. MatchProgram takes
 * packages from the imports and requirements, follows the imports of those packages in turn and
 * then looks up the contained units. TUses folds each finding into one entry per library, and
 * MergeLibraryUses applies the same folding to several matches.
 */
#include "application/ProgramMatch.h"

#include <unordered_set>

#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// Keeps one entry per library in a list the caller owns, which must outlive this object. Linkage
// bits and directness are only ever added: a library noted as lkRuntimePackage and later as
// lkStatic ends with linkage 3, still at its first position.
class TUses {
public:
    explicit TUses(std::vector<TLibraryUse>& aUses) : FUses(aUses) {}

    // True when the library was not used so far.
    bool Note(std::size_t aLibrary, unsigned aLinkage, bool aDirect)
    {
        for (TLibraryUse& use : FUses) {
            if (use.Library == aLibrary) {
                use.Linkage |= aLinkage;
                use.Direct = use.Direct || aDirect;
                return false;
            }
        }
        FUses.push_back({aLibrary, aLinkage, aDirect});
        return true;
    }

private:
    std::vector<TLibraryUse>& FUses;
};

}  // namespace

std::string LinkageText(unsigned aLinkage)
{
    if (aLinkage == (lkRuntimePackage | lkStatic))
        return "runtime-package static";
    // Every value without the static bit comes out as "runtime-package", zero included.
    return aLinkage == lkStatic ? "static" : "runtime-package";
}

TProgramMatch MatchProgram(const TProgramFacts& aProgram, const TRadLibCatalog& aCatalog, const TUnitIndex& aIndex,
                           const TPackageNames& aNames)
{
    TProgramMatch match;
    const std::string& file = aProgram.Path;
    // A program uses few libraries; the list is searched, not indexed.
    TUses uses(match.Libraries);
    // Libraries whose package imports are still to be followed. One enters only when Note first
    // reports it, so at most once.
    std::vector<std::size_t> loaded;
    // A damaged file or one without the resource yields an SBOM that lists less than the program holds; the
    // warning keeps that from passing for a program that uses nothing of the installation.
    if (aProgram.Truncated)
        match.Warnings.push_back({file, "The file ends before the sections its headers declare - what it imports "
                                        "and contains may be read only in part"});
    if (!aProgram.PackageInfo)
        match.Warnings.push_back({file, "No PACKAGEINFO resource - the units compiled into the file are not known"});
    std::unordered_set<std::string> listed;
    const auto listPackage = [&](const std::string& aName) {
        // Stems are compared but the spelling first met is kept: with suffix "370", an import
        // "VCL370.BPL" and a requirement "vcl" list just the import.
        if (listed.insert(aNames.Stem(aName)).second)
            match.Packages.push_back(aName);
    };
    for (const std::string& module : aProgram.Imports) {
        // Another vendor's packages are runtime packages too, though of no library here.
        if (EndsWith(AsciiLower(module), ".bpl"))
            listPackage(module);
        if (const auto library = aNames.OfImport(module))
            if (uses.Note(*library, lkRuntimePackage, true))
                loaded.push_back(*library);
    }
    if (const auto& info = aProgram.PackageInfo) {
        // A problem does not end the matching; the requirements and units that were read are still
        // used below.
        if (!info->Problem.empty())
            match.Warnings.push_back(
                {file, PackageInfoWarning(file, info->Problem, info->Requires.size(), info->Contains.size())});
        for (const std::string& required : info->Requires) {
            listPackage(required);
            if (const auto library = aNames.OfRequired(required))
                if (uses.Note(*library, lkRuntimePackage, true))
                    loaded.push_back(*library);
        }
    }
    // The packages that loaded packages import are loaded too.
    for (std::size_t next = 0; next < loaded.size(); ++next) {
        // The list grows while it is walked, hence the index: push_back could invalidate an
        // iterator. Cycles end by themselves, since if A imports B and B imports A, the second
        // Note of A returns false and adds nothing.
        for (const std::string& module : aIndex.Packages()[loaded[next]].Imports)
            if (const auto library = aNames.OfImport(module))
                if (uses.Note(*library, lkRuntimePackage, false))
                    loaded.push_back(*library);
    }
    // Units must come after the packages. Were a library first noted as static, Note would return
    // false for its package, and that package's imports would not be followed.
    if (const auto& info = aProgram.PackageInfo) {
        std::unordered_set<std::string> unmatched;
        for (const TContainedUnit& unit : info->Contains) {
            if (unit.IsMainUnit() || unit.Name.empty())
                continue;
            // Named units are recorded here whether or not a library holds them, and repeats are
            // kept.
            match.Units.push_back(unit.Name);
            const TUnitHome* home = aIndex.Find(unit.Name);
            if (home == nullptr) {
                if (unmatched.insert(AsciiLower(unit.Name)).second)
                    match.UnmatchedUnits.push_back(unit.Name);
                continue;
            }
            uses.Note(home->Library, lkStatic, true);
            if (home->Other)
                match.Warnings.push_back(
                    {file, "Unit " + unit.Name + " is found in " + aCatalog[home->Library].Folder() + " and in " +
                               aCatalog[*home->Other].Folder() + " - counted for " + aCatalog[home->Library].Folder()});
        }
    }
    return match;
}

std::vector<TLibraryUse> MergeLibraryUses(const std::vector<TProgramMatch>& aMatches)
{
    std::vector<TLibraryUse> merged;
    TUses uses(merged);
    // A library that is an indirect runtime package in one program and static in the next ends
    // with both linkage bits and counts as direct.
    for (const TProgramMatch& match : aMatches)
        for (const TLibraryUse& use : match.Libraries)
            uses.Note(use.Library, use.Linkage, use.Direct);
    return merged;
}

}  // namespace Ledgerwick
