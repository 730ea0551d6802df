/*
 * Maps package names to catalog positions. OfImport and OfRequired strip endings from the
 * lower-cased name and pass the rest to OfPrefix, which searches the catalog in order; Stem strips
 * endings without consulting it. The object keeps a reference to the catalog, which must outlive
 * it.
 */
#include "application/PackageNames.h"

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Text.h"

namespace Ledgerwick {

TPackageNames::TPackageNames(const TRadLibCatalog& aCatalog, std::string aPackageSuffix)
    : FCatalog(aCatalog), FLowerSuffix(AsciiLower(aPackageSuffix))
{
}

std::optional<std::size_t> TPackageNames::OfPrefix(const std::string& aLowerPrefix) const
{
    // A name made up of nothing but endings leaves an empty prefix, which matches no library.
    if (aLowerPrefix.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < FCatalog.Count(); ++i)
        if (!FCatalog[i].BplPrefix().empty() && AsciiLower(FCatalog[i].BplPrefix()) == aLowerPrefix)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> TPackageNames::OfImport(std::string_view aModule) const
{
    const std::string lower = AsciiLower(std::string(aModule));
    // With suffix "370", "VCL370.bpl" becomes "vcl", while "vcl.bpl" is refused.
    const std::string ending = FLowerSuffix + ".bpl";
    if (!EndsWith(lower, ending))
        return std::nullopt;
    return OfPrefix(lower.substr(0, lower.size() - ending.size()));
}

std::optional<std::size_t> TPackageNames::OfRequired(std::string_view aPackage) const
{
    std::string lower = AsciiLower(std::string(aPackage));
    if (EndsWith(lower, ".bpl"))
        lower.resize(lower.size() - 4);
    // Falls through to the whole name when the shortened one finds nothing, so a prefix that
    // itself ends in the suffix is still found.
    if (!FLowerSuffix.empty() && EndsWith(lower, FLowerSuffix))
        if (const auto library = OfPrefix(lower.substr(0, lower.size() - FLowerSuffix.size())))
            return library;
    return OfPrefix(lower);
}

std::string TPackageNames::Stem(std::string_view aPackage) const
{
    std::string lower = AsciiLower(std::string(aPackage));
    if (EndsWith(lower, ".bpl"))
        lower.resize(lower.size() - 4);
    // The size comparison keeps a name equal to the suffix, such as "370", from becoming empty.
    if (!FLowerSuffix.empty() && lower.size() > FLowerSuffix.size() && EndsWith(lower, FLowerSuffix))
        lower.resize(lower.size() - FLowerSuffix.size());
    return lower;
}

}  // namespace Ledgerwick
