#pragma once

#include <functional>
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
    /// The version of the upstream project that was built, such as 6.4.2; empty to take it from Version
    /// (UpstreamVersion).
    std::string Upstream = {};
};

/// One file of a delivery: its name without a folder, its SHA-256 in lower-case hexadecimal (empty when the
/// packaging cannot know it), and the names of the
/// packages (TDeliveredPackage::Name) and bundled parts (TBundledPart::Id) whose code it holds.
struct TDeliveredFile {
    std::string Name;
    std::string Sha256;
    std::vector<std::string> Contains;
};

/// Code of others that a package carries inside its own files, as the package describes it (Qt's
/// qt_attribution.json files): listed below that package's component.
struct TBundledPart {
    /// The package it is part of (TDeliveredPackage::Name).
    std::string Within;
    std::string Id;
    std::string Name;
    /// Empty when the package gives none.
    std::string Version;
    /// An SPDX identifier or expression, else LicenceName, else no licence is known.
    std::string Licence;
    std::string LicenceName;
    /// Empty when the package gives none.
    std::string Website;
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
    /// The files the delivery ships; when there are any, the programs depend on them and they on the packages.
    std::vector<TDeliveredFile> Files = {};
    std::vector<TBundledPart> Parts = {};
};

/// Reads "name:architecture=version", the form in which the packaging lists packages, optionally followed by a
/// blank and the upstream version built. Raises EArgumentError for any other text.
TDeliveredPackage ParseDeliveredPackage(std::string_view aText);

/// The upstream part of a Debian version: without its epoch, its Debian revision and a repack suffix ("+dfsg",
/// "+ds", "+dfsg2"): 1:6.4.2+dfsg-10 gives 6.4.2.
std::string UpstreamVersion(std::string_view aDebianVersion);

/// Reads "WITHIN<tab>ID<tab>NAME<tab>VERSION<tab>LICENCE-ID<tab>LICENCE<tab>WEBSITE", the form in which the
/// packaging lists bundled parts; fields may be empty but ID and NAME. The licence is LICENCE-ID when it is an
/// SPDX identifier or an expression of them joined by OR and AND (aIsSpdxId tells identifiers), else it is named
/// by LICENCE (or LICENCE-ID when LICENCE is empty). Raises EArgumentError for any other text.
TBundledPart ParseBundledPart(std::string_view aText, const std::function<bool(std::string_view)>& aIsSpdxId);

/// Reads "NAME SHA256 PART[,PART...]", the form in which the packaging lists files; "-" for SHA256 says that the
/// hash cannot be known. Raises EArgumentError for any other text, a name with a folder or a hash that is not 64
/// lower-case hexadecimal digits.
TDeliveredFile ParseDeliveredFile(std::string_view aText);

/// The package URL of a Debian package: "pkg:deb/debian/", the name, "@" and the version percent-encoded,
/// "?arch=" and the architecture.
std::string DebianPurl(const TDeliveredPackage& aPackage);

/// Ledgerwick's own CycloneDX 1.7 SBOM for a delivery, with a new serial number and the time of now: the
/// programs as the subject, each package as a component with its version, licence and package URL (a known
/// project under its upstream name and the version built of it, with the Debian source package's URL), its bundled
/// parts as components within it, each file as a component of type file with its SHA-256, and the graph of
/// which component loads or includes which: the subject depends on the files (on the packages when no file is
/// listed), each file on what it holds. A package that FindComponentFacts does not know is
/// described from its copyright file (ParseDebianCopyright): its upstream name, its licence as an SPDX
/// identifier or expression where one fits, else by the name the file gives, and no licence when the file states
/// none. Raises EArgumentError for a package listed twice, or a name, architecture or version that no Debian
/// package has, a file or part listed twice, or a file or part that names a package or part the delivery does
/// not list.
TJsonDocument BuildOwnSbom(const TDelivery& aDelivery);

}  // namespace Ledgerwick
