#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Ledgerwick {

class TRadLibCatalog;

/// Where the scanned installation keeps what the application SBOMs read beside the scan itself.
struct TInstallationPlace {
    std::string Root;
    std::string BinFolder;
    /// The version label without its dots, as in rtl370.bpl.
    std::string PackageSuffix;
    /// False in a run with administrator rights: then no link below the library folders is followed.
    bool FollowLinks = true;
};

/// The place of the installation at the Studio root, for a run with or without administrator rights as this
/// process has them. Raises EArgumentError for a root no path may hold.
TInstallationPlace PlaceOfInstallation(const std::string& aStudioRoot);

/// The library whose package a module name names, by the libraries' package prefixes (letters compared without
/// case; the first library of a prefix in scan order counts). Import names must end in the package suffix and
/// ".bpl", as the scan's dependencies take them; required names may stand with or without either.
class TPackageNames {
public:
    TPackageNames(const TRadLibCatalog& aCatalog, std::string aPackageSuffix);

    std::optional<std::size_t> OfImport(std::string_view aModule) const;
    std::optional<std::size_t> OfRequired(std::string_view aPackage) const;

private:
    std::optional<std::size_t> OfPrefix(const std::string& aLowerPrefix) const;

    const TRadLibCatalog& FCatalog;
    std::string FLowerSuffix;
};

}  // namespace Ledgerwick
