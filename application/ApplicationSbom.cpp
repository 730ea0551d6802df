/*
 * Builds two kinds of SBOM from a scanned installation: one for an application given as program
 * files, one for the installation itself. The application path reads the programs, matches each
 * against a shared unit index and package names, merges the library uses and plans one component
 * per merged use. The installation path plans one component per catalog entry. Both fill a
 * TDocumentPlan and hand it to BuildPlannedSbom. A component's position in the plan equals its
 * position in the list walked, and the dependency lists rely on that.
 */
#include "application/ApplicationSbom.h"

#include <algorithm>
#include <unordered_set>

#include "application/SbomDocument.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Path.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

void Append(std::vector<TScanWarning>& aTo, const std::vector<TScanWarning>& aFrom)
{
    aTo.insert(aTo.end(), aFrom.begin(), aFrom.end());
}

// The positions among the listed libraries of those the library depends on: the scan's dependencies, then what
// its package imports (the scan leaves external ones out, but a loaded package loads them all the same).
std::vector<std::size_t> DependenciesAmong(const std::vector<TLibraryUse>& aUses, std::size_t aUse,
                                           const TRadLibCatalog& aCatalog, const TUnitIndex& aIndex,
                                           const TPackageNames& aNames)
{
    const TRadLib& lib = aCatalog[aUses[aUse].Library];
    std::vector<std::size_t> libraries;
    // Dependencies() gives pointers, so the catalog position is recovered by comparing addresses;
    // this works only while they point into this same catalog.
    for (const TRadLib* dependency : lib.Dependencies())
        for (std::size_t i = 0; i < aCatalog.Count(); ++i)
            if (&aCatalog[i] == dependency)
                libraries.push_back(i);
    // Packages() is indexed by catalog position, the same number that TLibraryUse::Library holds.
    for (const std::string& module : aIndex.Packages()[aUses[aUse].Library].Imports)
        if (const auto library = aNames.OfImport(module))
            libraries.push_back(*library);
    std::vector<std::size_t> positions;
    // Turns catalog positions into positions in aUses. With uses of libraries 4, 7 and 2 and aUse
    // 0, the catalog positions 7, 9, 7, 4 give just {1}: 9 is not listed, the second 7 is already
    // there and 4 is the library itself.
    for (const std::size_t library : libraries) {
        for (std::size_t i = 0; i < aUses.size(); ++i)
            if (i != aUse && aUses[i].Library == library &&
                std::find(positions.begin(), positions.end(), i) == positions.end())
                positions.push_back(i);
    }
    return positions;
}

void WarnAboutAnchor(std::vector<TScanWarning>& aWarnings, const TRadLib& aLib, const TAnchorLink& aLink)
{
    // Nothing writes an anchor for an outside vendor's library, so only one that is there but unusable is told.
    if (aLink.Problem.empty() || (aLib.IsExternal() && aLib.SbomFile().empty()))
        return;
    aWarnings.push_back({aLib.Folder(), "No BOM-Link - " + aLink.Problem});
}

}  // namespace

std::string ApplicationName(const TProgramFacts& aProgram)
{
    if (!aProgram.ProductName.empty())
        return aProgram.ProductName;
    if (!aProgram.FileDescription.empty())
        return aProgram.FileDescription;
    const std::string name = ExtractFileName(aProgram.Path);
    // The cut is at the last dot, so "Tool.x64.exe" gives "Tool.x64". A name without a dot, or
    // with its only dot in front as in ".tool", stays whole.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ApplicationVersion(const TProgramFacts& aProgram)
{
    return !aProgram.ProductVersion.empty() ? aProgram.ProductVersion : aProgram.FileVersion;
}

TApplicationSbom MakeApplicationSbom(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation,
                                     const std::vector<std::string>& aFiles, const TApplicationNaming& aNaming)
{
    TApplicationSbom sbom;
    // The programs are all read before the index is built, so an unreadable one ends the call
    // early. Their matches stay empty until the loop below.
    for (const std::string& file : aFiles)
        sbom.Programs.push_back({ReadProgramFacts(file), {}});
    const TUnitIndex index(aCatalog, aInstallation);
    const TPackageNames names(aCatalog, aInstallation.PackageSuffix());
    Append(sbom.Warnings, index.Warnings());
    std::vector<TProgramMatch> matches;
    // Lower-case names shared by all programs, so "Foo" in one and "FOO" in another count once.
    std::unordered_set<std::string> unmatched;
    for (TMatchedProgram& program : sbom.Programs) {
        program.Match = MatchProgram(program.Facts, aCatalog, index, names);
        Append(sbom.Warnings, program.Match.Warnings);
        for (const std::string& unit : program.Match.UnmatchedUnits)
            unmatched.insert(AsciiLower(unit));
        matches.push_back(program.Match);
    }
    sbom.UnmatchedUnits = unmatched.size();
    sbom.Libraries = MergeLibraryUses(matches);

    const TInstallationFacts facts = ReadInstallationFacts(aInstallation);
    TDocumentPlan plan;
    // The first program fills in for an empty field of aNaming, so aFiles must not be empty:
    // front() of an empty vector is undefined.
    const TProgramFacts& first = sbom.Programs.front().Facts;
    plan.Subject.Type = "application";
    plan.Subject.Name = !aNaming.ProductName.empty() ? aNaming.ProductName : ApplicationName(first);
    plan.Subject.Version = !aNaming.ProductVersion.empty() ? aNaming.ProductVersion : ApplicationVersion(first);
    // Derived from the name just chosen, so it must come after it; "Tool" gives
    // "application:Tool".
    plan.Subject.BomRef = "application:" + plan.Subject.Name;
    plan.Phase = "post-build";
    plan.Properties = {{"radstudio:bds-version", facts.BdsLabel},
                       {"radstudio:unmatched-units", std::to_string(sbom.UnmatchedUnits)}};
    plan.Incomplete = true;
    for (std::size_t i = 0; i < sbom.Libraries.size(); ++i) {
        const TLibraryUse& use = sbom.Libraries[i];
        const TRadLib& lib = aCatalog[use.Library];
        TAnchorLink link = AnchorLinkOf(lib, facts, aInstallation.Boundary());
        WarnAboutAnchor(sbom.Warnings, lib, link);
        // External libraries stay out of this count even when they draw a warning.
        if (!lib.IsExternal() && !link.Problem.empty())
            ++sbom.MissingAnchors;
        // The plan takes a copy of the link because the next statement moves it into sbom.Links,
        // which stays parallel to sbom.Libraries. The plan also points into the catalog, so the
        // catalog must not change before the document is built.
        plan.Components.push_back({&lib, LinkageText(use.Linkage), link, use.Direct,
                                   DependenciesAmong(sbom.Libraries, i, aCatalog, index, names)});
        sbom.Links.push_back(std::move(link));
    }
    sbom.Document = BuildPlannedSbom(plan);
    return sbom;
}

TInstallationSbom MakeInstallationSbom(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation)
{
    TInstallationSbom sbom;
    const TInstallationFacts facts = ReadInstallationFacts(aInstallation);
    TDocumentPlan plan;
    plan.Subject = {"platform", "installation:" + facts.BdsLabel, "RAD Studio " + facts.BdsLabel, facts.DelphiVersion,
                    true};
    plan.Properties = {{"radstudio:bds-version", facts.BdsLabel}};
    for (std::size_t i = 0; i < aCatalog.Count(); ++i) {
        const TRadLib& lib = aCatalog[i];
        // For an external library the link stays empty, so its component gets no reference to an
        // anchor and no warning is added.
        TAnchorLink link;
        if (!lib.IsExternal()) {
            link = AnchorLinkOf(lib, facts, aInstallation.Boundary());
            WarnAboutAnchor(sbom.Warnings, lib, link);
        }
        // Catalog positions serve directly as component positions here, because the loop plans one
        // component for each entry in catalog order. Skipping an entry would shift them.
        std::vector<std::size_t> dependsOn;
        for (const TRadLib* dependency : lib.Dependencies())
            for (std::size_t j = 0; j < aCatalog.Count(); ++j)
                if (&aCatalog[j] == dependency)
                    dependsOn.push_back(j);
        // The empty linkage leaves out the linkage property, and the true makes the subject depend
        // directly on every library.
        plan.Components.push_back({&lib, {}, std::move(link), true, std::move(dependsOn)});
    }
    sbom.Document = BuildPlannedSbom(plan);
    return sbom;
}

}  // namespace Ledgerwick
