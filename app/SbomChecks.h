#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "sbom/HandAddedMembers.h"

namespace Ledgerwick {

class TInstallation;
class TRadLibCatalog;

/// What the last scan made of one library's SBOM beside its status: whether the SBOM was compared with the one
/// the writer would write now (only for libraries that are not external and have one), and how they differ.
struct TSbomCheck {
    bool Compared = false;
    /// Short reasons, the most telling first; empty when the SBOM is current.
    std::vector<std::string> Differences;
    /// The members of the SBOM that the writer never writes, which rewriting it drops.
    THandAddedMembers HandAdded;

    bool Outdated() const { return !Differences.empty(); }
};

/// One check per library of the catalog, in catalog order.
using TSbomChecks = std::vector<TSbomCheck>;

/// Reads the bytes of an SBOM file, which the check decodes as it reads them (CheckSbomText); raises with the reason
/// when it cannot.
using TSbomRead = std::function<std::string(const std::string& aFileName)>;

/// Compares the SBOM of every library of the catalog that is not external and has one with the SBOM the writer
/// would write now for the installation, reading each file once through aRead. A file that cannot be read is
/// outdated, with "cannot read: " and the reason. Raises only what aRead raises other than std::exception.
TSbomChecks CheckSboms(const TRadLibCatalog& aCatalog, const TInstallation& aInstallation, const TSbomRead& aRead);

/// The check of catalog item aIndex; an uncompared one when the list does not reach it.
const TSbomCheck& SbomCheckOf(const TSbomChecks& aChecks, std::size_t aIndex);

}  // namespace Ledgerwick
