#pragma once

#include <string>
#include <vector>

#include "sbom/HandAddedMembers.h"
#include "sbom/Ledgerwick.CdxWriter.h"

namespace Ledgerwick {

/// How the text of an SBOM file differs from the SBOM that would be written now for aLib of the installation with
/// aFacts, on the facts the writer takes from the installation: the subject component's name, version, description,
/// group, purl, bom-ref and copyright, the properties of the metadata, the IDE's tool entry (the one its publisher
/// names) and the purls the subject depends on. Serial number, time stamps, this program's own tool entry and members
/// the writer never writes do not count; neither does the order of the dependencies. Each difference is one short
/// reason in that order, such as "version: 2.5 -> 2.6", "property radstudio:bds-version: 36.0 -> 37.0", "dependency
/// added: pkg:..." or "dependency changed: pkg:radstudio/rtl@1 -> pkg:radstudio/rtl@2"; "(none)" stands for a member
/// that is absent, and a value longer than 256 characters is cut with "…". Empty when the two agree. A text that is no
/// JSON, or no CycloneDX document, gives that as its one reason. aText is the file's bytes, decoded as DecodeText
/// decodes a text file (UTF-8 is taken as it is) but never held decoded (ReadJsonBytes). What the comparison keeps
/// of the text while it reads it does not grow with the document: of the purls the subject depends on that the
/// writer would not write, it names the first MaxListedRemovedDependencies as removed and then gives "more
/// dependencies removed"; a text too long to be one of the writer's is kept only as far as it is
/// shown, with a digest where it is matched against others of the file (the subject's bom-ref, the dependencies'
/// refs, the dependsOn). So it costs little more than the bytes themselves, whatever their encoding.
std::vector<std::string> CompareSbomText(std::string aText, const TInstallationFacts& aFacts, const TRadLib& aLib);

/// CompareSbomText's differences, and the members of the file that a rewrite would drop.
struct TSbomTextCheck {
    std::vector<std::string> Differences;
    THandAddedMembers HandAdded;
};

/// CompareSbomText, reading the text once for the members too (HandAddedMembers).
TSbomTextCheck CheckSbomText(std::string aText, const TInstallationFacts& aFacts, const TRadLib& aLib);

}  // namespace Ledgerwick
