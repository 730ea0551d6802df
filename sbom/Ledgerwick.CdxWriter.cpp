/*
 * Builds the CycloneDX document for one library as a JSON tree and writes it to the library's
 * target file. BuildSbomDocument appends through one TJsonBuilder in document order: metadata with
 * the subject component, then a component per entry of Dependencies(), then the dependency graph.
 * The Add helpers write into whichever object or array is open at the time, so the order of calls
 * is the order of members. The purl from MakePurl ties the parts together, as it is a component's
 * purl, its bom-ref and its ref in the graph.
 */
#include "sbom/Ledgerwick.CdxWriter.h"

#include <cstddef>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/Path.h"
#include "platform/ProgramVersion.h"
#include "platform/Text.h"
#include "platform/Uuid.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "sbom/PurlText.h"
#include "json/JsonBuilder.h"

namespace Ledgerwick {

namespace {

constexpr char MakerName[] = "Corvanel";
// Names the vendor in organization objects; the publisher members take VendorPublisher, which is a
// different text.
constexpr char VendorName[] = "Embarcadero Technologies, Inc.";
constexpr char VendorWebHost[] = "https://www.embarcadero.com";
constexpr char VendorDocumentationHost[] = "https://docwiki.embarcadero.com";

// An empty value leaves the member out altogether, so an unknown version gives no "version" key
// rather than an empty one.
void AddWhenNonEmpty(TJsonBuilder& aBuilder, const char* aKey, const std::string& aValue)
{
    if (!aValue.empty())
        aBuilder.Member(aKey, aValue);
}

// Needs an open array, since the object it adds has no key.
void AddTool(TJsonBuilder& aBuilder, const std::string& aName, const char* aPublisher, const std::string& aVersion)
{
    aBuilder.BeginObject().Member("type", "application").Member("name", aName).Member("publisher", aPublisher);
    AddWhenNonEmpty(aBuilder, "version", aVersion);
    aBuilder.End();
}

void AddReference(TJsonBuilder& aBuilder, const char* aType, const std::string& aUrl)
{
    aBuilder.BeginObject().Member("type", aType).Member("url", aUrl).End();
}

void AddOrganization(TJsonBuilder& aBuilder, const char* aKey, const std::string& aName, const std::string& aUrl)
{
    // CycloneDX takes an organization's url as an array, even for a single address.
    aBuilder.Key(aKey).BeginObject().Member("name", aName).Key("url").BeginArray().String(aUrl).End().End();
}

void AddLicenses(TJsonBuilder& aBuilder)
{
    aBuilder.Key("licenses").BeginArray().BeginObject().Key("license").BeginObject();
    aBuilder.Member("name", "Proprietary").Member("acknowledgement", "concluded");
    aBuilder.End().End().End();
}

void AddProperty(TJsonBuilder& aBuilder, const char* aName, const std::string& aValue)
{
    aBuilder.BeginObject().Member("name", aName).Member("value", aValue).End();
}

// The members every library's component has, up to its supplier; the document's own library also names its
// description and manufacturer.
void AddComponentMembers(TJsonBuilder& aBuilder, const TRadLib& aLib, const std::string& aPurl, bool aIsSubject)
{
    // The bom-ref is the purl itself, and the graph's entries refer to components by the same
    // text, so both must come from MakePurl.
    aBuilder.Member("type", "library").Member("bom-ref", aPurl).Member("name", aLib.DisplayName());
    AddWhenNonEmpty(aBuilder, "version", aLib.Version());
    if (aIsSubject)
        AddWhenNonEmpty(aBuilder, "description", aLib.Description());
    AddWhenNonEmpty(aBuilder, "group", aLib.PersonalityNamespace());
    aBuilder.Member("purl", aPurl);
    AddLicenses(aBuilder);
    aBuilder.Member("publisher", VendorPublisher);
    if (aIsSubject)
        AddOrganization(aBuilder, "manufacturer", VendorName, VendorWebHost);
    AddOrganization(aBuilder, "supplier", VendorName, VendorWebHost);
}

void AddMetadata(TJsonBuilder& aBuilder, const TInstallationFacts& aFacts, const TRadLib& aLib,
                 const std::string& aPurl)
{
    aBuilder.Key("metadata").BeginObject();
    aBuilder.Member("timestamp", UtcTimestampNow());
    aBuilder.Key("lifecycles").BeginArray().BeginObject().Member("phase", "post-build").End().End();
    aBuilder.Key("tools").BeginObject().Key("components").BeginArray();
    AddTool(aBuilder, "Ledgerwick", MakerName, OwnFileVersion());
    // The comparison finds this entry by its publisher and takes the first match, so the program's
    // own entry above must keep a different publisher.
    AddTool(aBuilder, "Delphi " + aFacts.BdsLabel, VendorPublisher, aFacts.DelphiVersion);
    aBuilder.End().End();
    AddOrganization(aBuilder, "manufacturer", MakerName, MakerUrl);
    AddOrganization(aBuilder, "supplier", VendorName, VendorWebHost);

    aBuilder.Key("component").BeginObject();
    AddComponentMembers(aBuilder, aLib, aPurl, true);
    AddWhenNonEmpty(aBuilder, "copyright", aFacts.Copyright);
    const std::string webHost = VendorWebHost;
    aBuilder.Key("externalReferences").BeginArray();
    AddReference(aBuilder, "website", webHost + "/products/rad-studio");
    AddReference(aBuilder, "documentation", std::string(VendorDocumentationHost) + "/RADStudio/en/Main_Page");
    AddReference(aBuilder, "license", webHost + "/products/rad-studio/rad-studio-eula");
    AddReference(aBuilder, "support", webHost + "/support");
    aBuilder.End().End();

    // An existing file is compared property by property under these names; after a rename, an
    // older file would show "(none)" as the old value.
    aBuilder.Key("properties").BeginArray();
    AddProperty(aBuilder, "radstudio:bds-version", aFacts.BdsLabel);
    AddProperty(aBuilder, "radstudio:personality", aLib.PersonalityText());
    AddProperty(aBuilder, "radstudio:source-folder", aLib.Folder());
    AddProperty(aBuilder, "radstudio:sbom-origin", "third-party-analysis");
    aBuilder.End().End();
}

}  // namespace

void AddLibraryComponentMembers(TJsonBuilder& aBuilder, const TRadLib& aLib)
{
    // False leaves out description and manufacturer, as for the dependencies in BuildSbomDocument.
    AddComponentMembers(aBuilder, aLib, MakePurl(aLib), false);
}

void AddOwnToolEntry(TJsonBuilder& aBuilder)
{
    AddTool(aBuilder, "Ledgerwick", MakerName, OwnFileVersion());
}

void AddVendorOrganization(TJsonBuilder& aBuilder, const char* aKey)
{
    AddOrganization(aBuilder, aKey, VendorName, VendorWebHost);
}

TInstallationFacts ReadInstallationFacts(const TInstallation& aInstallation)
{
    const TIdeFacts& ide = aInstallation.Ide();
    // Filled by position, in the order of TInstallationFacts; all three fields are strings, so a
    // swap would still compile.
    return {aInstallation.VersionLabel(), ide.FileVersion, ide.LegalCopyright};
}

TJsonDocument BuildSbomDocument(const TInstallationFacts& aFacts, const TRadLib& aLib)
{
    TJsonBuilder builder;
    builder.BeginObject();
    builder.Member("bomFormat", "CycloneDX").Member("specVersion", "1.7");
    // The builder takes the number as its literal text. It stays 1 because each build draws a new
    // serial number.
    builder.Key("version").Number("1");
    builder.Member("serialNumber", "urn:uuid:" + NewRandomUuid());

    const std::string purl = MakePurl(aLib);
    AddMetadata(builder, aFacts, aLib, purl);

    const std::vector<TRadLib*>& dependencies = aLib.Dependencies();
    // Runs parallel to dependencies, index by index; each purl is used for the component, in the
    // subject's dependsOn and as a ref of its own.
    std::vector<std::string> dependencyPurls;
    dependencyPurls.reserve(dependencies.size());
    for (const TRadLib* dependency : dependencies)
        dependencyPurls.push_back(MakePurl(*dependency));

    builder.Key("components").BeginArray();
    for (std::size_t i = 0; i < dependencies.size(); ++i) {
        builder.BeginObject();
        AddComponentMembers(builder, *dependencies[i], dependencyPurls[i], false);
        builder.End();
    }
    builder.End();

    builder.Key("dependencies").BeginArray();
    // The subject's entry comes first and keeps an empty dependsOn when the library has no
    // dependencies.
    builder.BeginObject().Member("ref", purl).Key("dependsOn").BeginArray();
    for (const std::string& dependencyPurl : dependencyPurls)
        builder.String(dependencyPurl);
    builder.End().End();
    // Each dependency gets an entry without dependsOn, so two dependencies make three entries in
    // all.
    for (const std::string& dependencyPurl : dependencyPurls)
        builder.BeginObject().Member("ref", dependencyPurl).End();
    builder.End();

    builder.End();
    return builder.Finish();
}

std::string MakePurl(const TRadLib& aLib)
{
    std::string name = aLib.Folder();
    // Done before the encoding, which would otherwise turn each blank into "%20".
    for (char& c : name)
        if (c == ' ')
            c = '_';
    std::string purl = "pkg:radstudio/";
    const std::string space = aLib.PersonalityNamespace();
    if (!space.empty())
        purl += space + "/";
    // A folder or version.txt may hold any text; percent-encoding keeps the URL one that purl readers take.
    purl += PurlSegment(AsciiLower(name));
    if (!aLib.Version().empty())
        purl += "@" + PurlSegment(aLib.Version());
    return purl;
}

TCdxWriter::TCdxWriter(const TInstallation& aInstallation)
    : FInstallation(aInstallation), FFacts(ReadInstallationFacts(aInstallation))
{
}

std::string TCdxWriter::WriteSbom(const TRadLib& aLib) const
{
    // An existing SBOM whose name differs only in letter case is the file replaced, as on Windows, so that a
    // folder never ends up with two SBOMs.
    const std::string target = aLib.TargetSbomFile();
    const std::string path =
        ResolveInFolder(ExtractFileDir(target), ExtractFileName(target), &FInstallation.Boundary());
    // The text is complete before WriteFileInside is called, so a failure while building leaves an
    // existing file alone. The temporary document lives until the statement ends, which keeps
    // Root() valid for FormatJson.
    WriteFileInside(FInstallation.Boundary(), path, FormatJson(BuildSbomDocument(FFacts, aLib).Root(), 2));
    return path;
}

}  // namespace Ledgerwick
