#pragma once

#include <string>
#include <string_view>

#include "sbom/Ledgerwick.CdxWriter.h"

namespace Ledgerwick {

class TInstallationBoundary;

/// A library's anchor SBOM as another SBOM links it: the BOM-Link to its subject, or why there is none.
struct TAnchorLink {
    /// "urn:cdx:<serial>/<version>#<subject bom-ref>"; "" when the anchor cannot be linked.
    std::string Url;
    /// "" when linked; else the reason, such as "no anchor SBOM" or "anchor SBOM outdated (version: 1 -> 2)".
    std::string Problem;
};

/// The text as a URI fragment holds it: every byte outside the unreserved characters, the sub-delimiters, ":",
/// "@", "/" and "?" percent-encoded in upper-case hexadecimal digits, "%" itself included.
std::string PercentEncodeFragment(std::string_view aText);

/// The BOM-Link of the subject of an SBOM document, or "" when it lacks a serial number of the form "urn:uuid:"
/// and a lower-case UUID, a version that is a positive integer or a subject bom-ref.
std::string BomLinkOfDocument(const TJsonValue& aRoot);

/// The link to the library's SBOM as the last scan found it. Of a library that is not external, the SBOM must be
/// what the writer would write now for the installation with aFacts; an external library's SBOM, which the
/// program does not write, is linked as it is. The SBOM is read inside the installation's boundary. Never raises.
TAnchorLink AnchorLinkOf(const TRadLib& aLib, const TInstallationFacts& aFacts, const TInstallationBoundary& aBoundary);

}  // namespace Ledgerwick
