#pragma once

#include <string_view>
#include <vector>

namespace Ledgerwick {

/// The two kinds of delivery: the Windows ZIP and installer, which carry the DLLs they load, and the Debian
/// package, which links the system's libraries.
enum class TDeliveryKind { dkWindows, dkDebian };

/// What Ledgerwick's own SBOM says of one Debian package (binary or source) whose code a delivery carries or
/// links, apart from its version, which the packaging finds.
struct TComponentFacts {
    std::string_view Package;
    std::string_view Description;
    /// One SPDX licence identifier, or an SPDX licence expression.
    std::string_view Licence;
    std::string_view Supplier;
    std::string_view SupplierUrl;
    /// The packages of the same delivery whose code this one loads or includes.
    std::vector<std::string_view> DependsOn;
};

/// The facts of a package that deliveries of that kind may carry or link; nullptr for any other package.
const TComponentFacts* FindComponentFacts(TDeliveryKind aKind, std::string_view aPackage);

}  // namespace Ledgerwick
