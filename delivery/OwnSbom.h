#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "delivery/OwnComponents.h"
#include "json/Json.h"

namespace Ledgerwick {

/// One Debian package whose code a delivery carries or links, as the packaging found it installed.
struct TDeliveredPackage {
    std::string Name;
    /// The package's Debian architecture, or "source" for a source package the build compiled.
    std::string Architecture;
    /// The Debian version, such as 6.4.2+dfsg-10.
    std::string Version;
};

/// One delivery of Ledgerwick: its kind, its own version and what it carries or links.
struct TDelivery {
    TDeliveryKind Kind = TDeliveryKind::dkWindows;
    std::string Version;
    /// The Debian architecture of the Debian package; not used for Windows.
    std::string Architecture;
    std::vector<TDeliveredPackage> Packages;
    /// The texts of the Debian copyright files of packages that FindComponentFacts does not know, by package name.
    std::map<std::string, std::string> Copyrights = {};
};

/// Whether a text follows Debian's rules for a package name: lower-case letters, digits, "+", "-" and ".",
/// beginning with a letter or digit, two characters at least.
bool IsDebianPackageName(std::string_view aText);

/// Reads "name:architecture=version", the form in which the packaging lists packages. Raises EArgumentError
/// for any other text.
TDeliveredPackage ParseDeliveredPackage(std::string_view aText);

/// The package URL of a Debian package: "pkg:deb/debian/", the name, "@" and the version percent-encoded,
/// "?arch=" and the architecture.
std::string DebianPurl(const TDeliveredPackage& aPackage);

/// Ledgerwick's own CycloneDX 1.7 SBOM for a delivery, with a new serial number and the time of now: the
/// programs as the subject, each package as a component with its version, licence and package URL, and the
/// graph of which component loads or includes which. A package that FindComponentFacts does not know is
/// described from its copyright file (ParseDebianCopyright): its upstream name, its licence as an SPDX
/// identifier or expression where one fits, else by the name the file gives, and no licence when the file states
/// none. Raises EArgumentError for a package listed twice, or a name, architecture or version that no Debian
/// package has.
TJsonDocument BuildOwnSbom(const TDelivery& aDelivery);

}  // namespace Ledgerwick
