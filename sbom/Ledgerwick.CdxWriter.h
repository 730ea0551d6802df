#pragma once

#include <string>

#include "json/Json.h"

namespace Ledgerwick {

class TInstallation;
class TJsonBuilder;
class TRadLib;

/// The publisher that the writer names for the vendor's components and for the IDE's tool entry.
inline constexpr char VendorPublisher[] = "Embarcadero Technologies";

/// The facts of one installation that every SBOM written for it carries.
struct TInstallationFacts {
    /// The version label of the Studio root, such as 37.0.
    std::string BdsLabel;
    /// The file version of the IDE executable, or "" when it has none.
    std::string DelphiVersion;
    /// The legal copyright of the IDE executable, or "".
    std::string Copyright;
};

/// The facts of the installation, the IDE executable's as the installation read them; a missing or unreadable IDE
/// executable gives empty ones. Never raises.
TInstallationFacts ReadInstallationFacts(const TInstallation& aInstallation);

/// The anchor SBOM of a library as a document, with a new serial number and the time of now.
TJsonDocument BuildSbomDocument(const TInstallationFacts& aFacts, const TRadLib& aLib);

/// The package URL of a library: "pkg:radstudio/", its personality namespace and "/" unless it has both, its
/// folder in lower case with blanks as underscores, and "@" with its version when it has one; name and version
/// percent-encoded as PurlSegment does.
std::string MakePurl(const TRadLib& aLib);

/// The members of a library's entry in an SBOM's components, as anchor SBOMs list their dependencies: type,
/// bom-ref, name, version, group, purl, licences, publisher and supplier. The caller opens and closes the object.
void AddLibraryComponentMembers(TJsonBuilder& aBuilder, const TRadLib& aLib);

/// This program's entry in metadata.tools.components.
void AddOwnToolEntry(TJsonBuilder& aBuilder);

/// The vendor as the organisation object of the member aKey.
void AddVendorOrganization(TJsonBuilder& aBuilder, const char* aKey);

/// Writes the anchor SBOM of a library of one installation, which must outlive the writer. The installation facts
/// are taken once, when the writer is created; with administrator rights every SBOM below the root is written
/// inside the installation's boundary (WriteFileInside).
class TCdxWriter {
public:
    explicit TCdxWriter(const TInstallation& aInstallation);
    TCdxWriter(const TInstallation&&) = delete;

    /// Writes the SBOM to aLib.TargetSbomFile() and returns that path. Raises when the file cannot be written,
    /// EFCreateError naming the link when one leads the write outside the installation.
    std::string WriteSbom(const TRadLib& aLib) const;

private:
    const TInstallation& FInstallation;
    TInstallationFacts FFacts;
};

}  // namespace Ledgerwick
