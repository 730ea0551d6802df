/*
 * Turns the import lists of the packages into links between the libraries of one catalog.
 * PackageImports wraps an installation in a function that fetches the imports of a library, and
 * ResolveDependencies calls that function for the libraries that are not external and maps the
 * imported file names back to libraries by prefix. Building and matching names have to agree on
 * the form prefix, suffix, ".bpl"; a change to PackageFileName needs the same change in the
 * matching.
 */
#include "catalog/Ledgerwick.Catalog.h"

#include <algorithm>
#include <map>

#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace Ledgerwick {

std::string PackageFileName(const std::string& aBplPrefix, const std::string& aPackageSuffix)
{
    return aBplPrefix + aPackageSuffix + ".bpl";
}

std::string PackageFileOf(const std::string& aBinFolder, const std::string& aBplPrefix,
                          const std::string& aPackageSuffix, const TInstallationBoundary* aBoundary)
{
    return ResolveInFolder(aBinFolder, PackageFileName(aBplPrefix, aPackageSuffix), aBoundary);
}

// The returned function keeps a reference to the installation, which must outlive it. No value
// means there is no package to ask and leads to the runtime library fallback in
// ResolveDependencies; an empty list means a package without known imports and leads to no
// dependencies.
TPackageImports PackageImports(const TInstallation& aInstallation)
{
    return [&aInstallation](const TRadLib& aLib) -> std::optional<std::vector<std::string>> {
        if (aLib.BplPrefix().empty())
            return std::nullopt;
        const TPackageFacts& package = aInstallation.Package(aInstallation.PackageFile(aLib.BplPrefix()));
        if (!package.Exists)
            return std::nullopt;
        return package.Imports;
    };
}

std::vector<std::vector<TRadLib*>> ResolveDependencies(const TRadLibCatalog& aLibraries,
                                                       const std::string& aPackageSuffix,
                                                       const TPackageImports& aImports)
{
    // Lower-cased package prefix to library; the first library with a prefix wins.
    std::map<std::string, TRadLib*> index;
    for (std::size_t i = 0; i < aLibraries.Count(); ++i)
        if (!aLibraries[i].BplPrefix().empty())
            index.try_emplace(AsciiLower(aLibraries[i].BplPrefix()), &aLibraries[i]);
    const auto rtl = index.find("rtl");
    TRadLib* runtimeLibrary = rtl != index.end() ? rtl->second : nullptr;
    const std::string ending = AsciiLower(aPackageSuffix + ".bpl");

    // Entry i belongs to library i, so external libraries keep an empty list instead of being left
    // out. The pointers do not own the libraries.
    std::vector<std::vector<TRadLib*>> resolved(aLibraries.Count());
    for (std::size_t i = 0; i < aLibraries.Count(); ++i) {
        const TRadLib& lib = aLibraries[i];
        std::vector<TRadLib*>& dependencies = resolved[i];
        if (lib.IsExternal())
            continue;
        if (const std::optional<std::vector<std::string>> imports = aImports(lib)) {
            for (const std::string& name : *imports) {
                const std::string lower = AsciiLower(name);
                // With the suffix "370" the ending is "370.bpl": "vcl370.bpl" leaves the prefix
                // "vcl", while system DLLs and packages of another version are passed over.
                if (!EndsWith(lower, ending))
                    continue;
                const auto found = index.find(lower.substr(0, lower.size() - ending.size()));
                if (found == index.end())
                    continue;
                TRadLib* dependency = found->second;
                // A library never depends on itself or, through an import, on an external one, and
                // each dependency is listed once, in import order.
                if (dependency != &lib && !dependency->IsExternal() &&
                    std::find(dependencies.begin(), dependencies.end(), dependency) == dependencies.end())
                    dependencies.push_back(dependency);
            }
        } else if (runtimeLibrary != nullptr && runtimeLibrary != &lib) {
            // Without a package of its own a library is taken to need the runtime library, external or not.
            dependencies = {runtimeLibrary};
        }
    }
    return resolved;
}

}  // namespace Ledgerwick
