#pragma once

#include <string_view>
#include <vector>

namespace Ledgerwick {

/// The two kinds of delivery: the Windows ZIP and installer, which carry the DLLs they load, and the Debian
/// package, which links the system's libraries.
enum class TDeliveryKind { dkWindows, dkDebian };

/// What Ledgerwick's own SBOM says of one Debian package (binary or source) whose code a delivery carries or
/// links, apart from its version, which the packaging finds. Both deliveries name the Debian source packages of
/// the code they carry or link, and each stands for its upstream project.
struct TComponentFacts {
    std::string_view Package;
    std::string_view Description;
    /// One SPDX licence identifier, or an SPDX licence expression.
    std::string_view Licence;
    std::string_view Supplier;
    std::string_view SupplierUrl;
    /// The packages of the same delivery whose code this one loads or includes (as NamesPackage matches them).
    std::vector<std::string_view> DependsOn;
    /// The upstream project's own name (Qt, PCRE2), under which the component is listed; empty to list it
    /// under the package's name.
    std::string_view Project = {};
};

/// Whether aPackage is the package that facts of aFactsPackage describe: the same name, or for "gcc" the source of
/// any GCC release ("gcc-12"). Never raises.
bool NamesPackage(std::string_view aFactsPackage, std::string_view aPackage);

/// The facts of a package that deliveries of that kind may carry or link; nullptr for any other package.
const TComponentFacts* FindComponentFacts(TDeliveryKind aKind, std::string_view aPackage);

}  // namespace Ledgerwick
