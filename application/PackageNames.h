#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Ledgerwick {

class TRadLibCatalog;

/// The library whose package a module name names, by the libraries' package prefixes (letters compared without
/// case; the first library of a prefix in scan order counts). Import names must end in the package suffix and
/// ".bpl", as the scan's dependencies take them; required names may stand with or without either.
class TPackageNames {
public:
    TPackageNames(const TRadLibCatalog& aCatalog, std::string aPackageSuffix);

    std::optional<std::size_t> OfImport(std::string_view aModule) const;
    std::optional<std::size_t> OfRequired(std::string_view aPackage) const;
    /// The name in lower case without a ".bpl" ending and then without the package suffix, so that "VCL370.BPL",
    /// "vcl370" and "vcl" give the same.
    std::string Stem(std::string_view aPackage) const;

private:
    std::optional<std::size_t> OfPrefix(const std::string& aLowerPrefix) const;

    const TRadLibCatalog& FCatalog;
    std::string FLowerSuffix;
};

}  // namespace Ledgerwick
