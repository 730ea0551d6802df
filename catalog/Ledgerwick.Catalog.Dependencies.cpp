#include <algorithm>
#include <map>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace Ledgerwick {

void TRadLibCatalog::ResolveDependencies(const std::string& aBinFolder, const std::string& aPackageSuffix)
{
    // Lower-cased package prefix to library; the first library with a prefix wins.
    std::map<std::string, TRadLib*> index;
    for (const auto& lib : FItems)
        if (!lib->FBplPrefix.empty())
            index.try_emplace(AsciiLower(lib->FBplPrefix), lib.get());
    const auto rtl = index.find("rtl");
    TRadLib* runtimeLibrary = rtl != index.end() ? rtl->second : nullptr;
    const std::string ending = AsciiLower(aPackageSuffix + ".bpl");

    for (const auto& item : FItems) {
        TRadLib& lib = *item;
        lib.FDependencies.clear();
        if (lib.FIsExternal)
            continue;
        std::string packageFile;
        if (!lib.FBplPrefix.empty())
            packageFile = ResolveInFolder(aBinFolder, lib.FBplPrefix + aPackageSuffix + ".bpl");
        if (!packageFile.empty() && FileExists(packageFile)) {
            for (const std::string& name : TBdsInfo::GetPeImports(packageFile)) {
                const std::string lower = AsciiLower(name);
                if (!EndsWith(lower, ending))
                    continue;
                const auto found = index.find(lower.substr(0, lower.size() - ending.size()));
                if (found == index.end())
                    continue;
                TRadLib* dependency = found->second;
                if (dependency != &lib && !dependency->FIsExternal &&
                    std::find(lib.FDependencies.begin(), lib.FDependencies.end(), dependency) ==
                        lib.FDependencies.end())
                    lib.FDependencies.push_back(dependency);
            }
        } else if (runtimeLibrary != nullptr && runtimeLibrary != &lib) {
            // Without a package of its own a library is taken to need the runtime library, external or not.
            lib.FDependencies = {runtimeLibrary};
        }
    }
}

}  // namespace Ledgerwick
