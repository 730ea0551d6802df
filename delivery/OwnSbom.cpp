#include "delivery/OwnSbom.h"

#include <algorithm>
#include <set>

#include "delivery/DebianCopyright.h"
#include "delivery/DebianNames.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/ProgramVersion.h"
#include "platform/Uuid.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"
#include "json/JsonBuilder.h"

namespace Ledgerwick {

namespace {

constexpr char MakerName[] = "Corvanel";

// The url member is an array in CycloneDX, even for a single address. The two closing calls end
// that array and then the organization, so the builder is back at the level where the caller left
// it.
void AddOrganization(TJsonBuilder& aBuilder, const char* aKey, std::string_view aName, std::string_view aUrl)
{
    aBuilder.Key(aKey).BeginObject().Member("name", aName).Key("url").BeginArray().String(aUrl).End().End();
}

// A single identifier is written as a licence, anything longer as an expression.
void AddLicence(TJsonBuilder& aBuilder, std::string_view aLicence)
{
    aBuilder.Key("licenses").BeginArray().BeginObject();
    if (aLicence.find(' ') == std::string_view::npos)
        aBuilder.Key("license").BeginObject().Member("id", aLicence).Member("acknowledgement", "declared").End();
    else
        aBuilder.Member("expression", aLicence).Member("acknowledgement", "declared");
    aBuilder.End().End();
}

void AddLicenceName(TJsonBuilder& aBuilder, std::string_view aName)
{
    aBuilder.Key("licenses").BeginArray().BeginObject();
    aBuilder.Key("license").BeginObject().Member("name", aName).Member("acknowledgement", "declared").End();
    aBuilder.End().End();
}

void AddWebsite(TJsonBuilder& aBuilder, std::string_view aUrl)
{
    aBuilder.Key("externalReferences").BeginArray();
    aBuilder.BeginObject().Member("type", "website").Member("url", aUrl).End();
    aBuilder.End();
}

// A package of the delivery with everything its component entry needs. Package points into the
// delivery's own list, so the delivery must outlive this record and its Packages must not change
// meanwhile.
struct TListed {
    const TDeliveredPackage* Package;
    std::string Purl;
    std::string Name;
    std::string Version;
    std::string Description;
    /// An SPDX identifier or expression, else LicenceName, else no licence is known.
    std::string Licence;
    std::string LicenceName;
    std::string Supplier;
    std::string SupplierUrl;
    std::string Website;
    std::vector<std::string_view> DependsOn;
};

constexpr std::string_view DebianProject = "Debian";
constexpr std::string_view DebianUrl = "https://www.debian.org";

// A known project is named as upstream names it, with the version built of it.
TListed DescribeKnown(const TDeliveredPackage& aPackage, const TComponentFacts& aFacts)
{
    const bool upstream = !aFacts.Project.empty();
    // The values follow the order of TListed's members. An upstream version given with the package
    // wins; otherwise a known project gets the one derived from the Debian version, so
    // "6.4.2+dfsg-10" is shown as "6.4.2", and facts without a project keep the Debian version
    // whole. The package URL carries the full Debian version in each case.
    return {&aPackage,
            DebianPurl(aPackage),
            upstream ? std::string(aFacts.Project) : aPackage.Name,
            !aPackage.Upstream.empty() ? aPackage.Upstream
            : upstream                 ? UpstreamVersion(aPackage.Version)
                                       : aPackage.Version,
            std::string(aFacts.Description),
            std::string(aFacts.Licence),
            {},
            std::string(aFacts.Supplier),
            std::string(aFacts.SupplierUrl),
            std::string(aFacts.SupplierUrl),
            aFacts.DependsOn};
}

// What the package's copyright file says; Debian is who supplies the package as it was delivered.
TListed DescribeFromCopyright(const TDeliveredPackage& aPackage, const TDelivery& aDelivery)
{
    const auto text = aDelivery.Copyrights.find(aPackage.Name);
    const TDebianCopyright copyright =
        ParseDebianCopyright(text != aDelivery.Copyrights.end() ? std::string_view(text->second) : std::string_view());
    TListed listed{};
    listed.Package = &aPackage;
    listed.Purl = DebianPurl(aPackage);
    listed.Name = aPackage.Name;
    // Unlike for a known project, the Debian version is not shortened here, because the entry
    // stands for the Debian package itself.
    listed.Version = aPackage.Upstream.empty() ? aPackage.Version : aPackage.Upstream;
    listed.Description = (copyright.UpstreamName.empty() ? aPackage.Name : copyright.UpstreamName) +
                         " (the Debian package " + aPackage.Name + ", described from its copyright file)";
    listed.Licence = SpdxFromDebianLicence(copyright.Licence);
    if (listed.Licence.empty())
        listed.LicenceName = copyright.Licence;
    listed.Supplier = DebianProject;
    listed.SupplierUrl = DebianUrl;
    listed.Website = copyright.SourceUrl;
    return listed;
}

std::vector<TListed> ListComponents(const TDelivery& aDelivery)
{
    std::vector<TListed> listed;
    std::set<std::string> names;
    for (const TDeliveredPackage& package : aDelivery.Packages) {
        // This must come before the descriptions are made, since they put the name and the
        // architecture into the package URL unencoded.
        if (!IsDebianPackageName(package.Name) || !IsDebianArchitecture(package.Architecture) ||
            !IsDebianVersion(package.Version))
            throw EArgumentError("\"" + package.Name + ":" + package.Architecture + "=" + package.Version +
                                 "\" is no Debian package name, architecture and version");
        // A name may occur only once, whatever its architecture or version, because parts, files
        // and dependencies refer to a package by its name alone.
        if (!names.insert(package.Name).second)
            throw EArgumentError("The Debian package " + package.Name + " is listed twice");
        const TComponentFacts* facts = FindComponentFacts(aDelivery.Kind, package.Name);
        listed.push_back(facts != nullptr ? DescribeKnown(package, *facts) : DescribeFromCopyright(package, aDelivery));
    }
    return listed;
}

// The Windows form does not use the architecture; the Debian form inserts it as it is, so
// BuildOwnSbom checks it first.
std::string OwnPurl(const TDelivery& aDelivery)
{
    if (aDelivery.Kind == TDeliveryKind::dkWindows)
        return "pkg:generic/corvanel/ledgerwick@" + PercentEncodeUnreserved(aDelivery.Version) + "?platform=win32";
    return "pkg:deb/corvanel/ledgerwick@" + PercentEncodeUnreserved(aDelivery.Version) +
           "?arch=" + aDelivery.Architecture;
}

void AddMetadata(TJsonBuilder& aBuilder, const TDelivery& aDelivery, const std::string& aPurl)
{
    // The closing calls must match the nesting. The "tools" object holds an array of components,
    // and the delivered program follows as a single "component" object.
    aBuilder.Key("metadata").BeginObject();
    aBuilder.Member("timestamp", UtcTimestampNow());
    aBuilder.Key("lifecycles").BeginArray().BeginObject().Member("phase", "build").End().End();
    aBuilder.Key("tools").BeginObject().Key("components").BeginArray();
    aBuilder.BeginObject().Member("type", "application").Member("name", "ledgerwick-own-sbom");
    aBuilder.Member("publisher", MakerName).Member("version", OwnFileVersion()).End();
    aBuilder.End().End();
    // These two speak of the SBOM document itself; the same pair inside "component" below speaks
    // of the program.
    AddOrganization(aBuilder, "manufacturer", MakerName, MakerUrl);
    AddOrganization(aBuilder, "supplier", MakerName, MakerUrl);

    aBuilder.Key("component").BeginObject();
    // The reference is the program's package URL, and AddDependencies must be given the same
    // string to make the program the root of the graph.
    aBuilder.Member("type", "application").Member("bom-ref", aPurl).Member("name", "ledgerwick");
    aBuilder.Member("version", aDelivery.Version);
    aBuilder.Member("description", aDelivery.Kind == TDeliveryKind::dkWindows
                                       ? "Ledgerwick for Windows: the window ledgerwick.exe and the tool "
                                         "ledgerwick-cli.exe, which make and check CycloneDX SBOMs"
                                       : "Ledgerwick: the window ledgerwick and the tool ledgerwick-cli, which "
                                         "make and check CycloneDX SBOMs");
    aBuilder.Member("purl", aPurl);
    AddLicence(aBuilder, "Apache-2.0");
    AddOrganization(aBuilder, "manufacturer", MakerName, MakerUrl);
    AddOrganization(aBuilder, "supplier", MakerName, MakerUrl);
    AddWebsite(aBuilder, MakerUrl);
    aBuilder.End();
    aBuilder.End();
}

// The carrying package is part of the reference, so two packages may each hold a part with the
// same id: "part:qt6-base/zlib" and "part:pcre2/zlib" stay distinct. CheckPartsAndFiles refuses a
// repeated pair.
std::string PartRef(const TBundledPart& aPart)
{
    return "part:" + aPart.Within + "/" + aPart.Id;
}

// The file name alone is enough, as names are unique within a delivery. The prefix keeps these
// references apart from package URLs, which begin with "pkg:".
std::string FileRef(const TDeliveredFile& aFile)
{
    return "file:" + aFile.Name;
}

// Writes no "licenses" member when both texts are empty, so an unknown licence is left out rather
// than written as an empty one.
void AddStatedLicence(TJsonBuilder& aBuilder, const std::string& aLicence, const std::string& aLicenceName)
{
    if (!aLicence.empty())
        AddLicence(aBuilder, aLicence);
    else if (!aLicenceName.empty())
        AddLicenceName(aBuilder, aLicenceName);
}

// aWithinName is the name the carrying component is shown under, such as "Qt", and not its package
// name.
void AddPart(TJsonBuilder& aBuilder, const TBundledPart& aPart, const std::string& aWithinName)
{
    aBuilder.BeginObject();
    aBuilder.Member("type", "library").Member("bom-ref", PartRef(aPart)).Member("name", aPart.Name);
    if (!aPart.Version.empty())
        aBuilder.Member("version", aPart.Version);
    aBuilder.Member("description", "Carried inside " + aWithinName + ", as " + aWithinName + "'s source describes it");
    AddStatedLicence(aBuilder, aPart.Licence, aPart.LicenceName);
    if (!aPart.Website.empty())
        AddWebsite(aBuilder, aPart.Website);
    aBuilder.End();
}

void AddFile(TJsonBuilder& aBuilder, const TDeliveredFile& aFile)
{
    aBuilder.BeginObject();
    aBuilder.Member("type", "file").Member("bom-ref", FileRef(aFile)).Member("name", aFile.Name);
    if (!aFile.Sha256.empty()) {
        aBuilder.Key("hashes").BeginArray().BeginObject().Member("alg", "SHA-256").Member("content", aFile.Sha256);
        aBuilder.End().End();
    }
    aBuilder.End();
}

void AddComponent(TJsonBuilder& aBuilder, const TListed& aListed, const std::vector<TBundledPart>& aParts)
{
    aBuilder.BeginObject();
    aBuilder.Member("type", "library").Member("bom-ref", aListed.Purl).Member("name", aListed.Name);
    aBuilder.Member("version", aListed.Version).Member("description", aListed.Description);
    aBuilder.Member("purl", aListed.Purl);
    AddStatedLicence(aBuilder, aListed.Licence, aListed.LicenceName);
    AddOrganization(aBuilder, "supplier", aListed.Supplier, aListed.SupplierUrl);
    if (!aListed.Website.empty())
        AddWebsite(aBuilder, aListed.Website);
    // The nested array is opened at the first matching part and closed only if it was opened, so a
    // component without parts gets no "components" member.
    bool nested = false;
    for (const TBundledPart& part : aParts) {
        // Parts name their carrier by package, so the comparison uses the package's name; the
        // listed name may be the project's, as "Qt" is for "qt6-base".
        if (part.Within != aListed.Package->Name)
            continue;
        if (!nested)
            aBuilder.Key("components").BeginArray();
        nested = true;
        AddPart(aBuilder, part, aListed.Name);
    }
    if (nested)
        aBuilder.End();
    aBuilder.End();
}

// An entry is written even without targets. It then has no "dependsOn" member, but the element
// still appears in the graph.
void AddEntry(TJsonBuilder& aBuilder, std::string_view aRef, const std::vector<std::string>& aTargets)
{
    aBuilder.BeginObject().Member("ref", aRef);
    if (!aTargets.empty()) {
        aBuilder.Key("dependsOn").BeginArray();
        for (const std::string& target : aTargets)
            aBuilder.String(target);
        aBuilder.End();
    }
    aBuilder.End();
}

// The references each file holds, checked against what the delivery lists.
std::vector<std::string> FileTargets(const TDeliveredFile& aFile, const std::vector<TListed>& aListed,
                                     const std::vector<TBundledPart>& aParts)
{
    std::vector<std::string> targets;
    for (const std::string& held : aFile.Contains) {
        // The size before the search shows afterwards whether this name matched anything. One name
        // may add several references: that of a package with this name and those of the parts with
        // this id, in whichever packages they lie.
        const std::size_t before = targets.size();
        for (const TListed& listed : aListed)
            if (listed.Package->Name == held)
                targets.push_back(listed.Purl);
        for (const TBundledPart& part : aParts)
            if (part.Id == held)
                targets.push_back(PartRef(part));
        // A name that matches nothing would leave the file pointing at an element the SBOM lacks,
        // so it ends the build.
        if (targets.size() == before)
            throw EArgumentError("The file " + aFile.Name + " holds " + held + ", which the delivery does not list");
    }
    return targets;
}

void AddDependencies(TJsonBuilder& aBuilder, const TDelivery& aDelivery, const std::vector<TListed>& aListed,
                     const std::string& aOwnPurl)
{
    aBuilder.Key("dependencies").BeginArray();
    // With files listed, the program depends on the files, and they in turn on what they hold.
    // Without files it depends directly on each listed package.
    std::vector<std::string> own;
    if (aDelivery.Files.empty())
        for (const TListed& listed : aListed)
            own.push_back(listed.Purl);
    for (const TDeliveredFile& file : aDelivery.Files)
        own.push_back(FileRef(file));
    AddEntry(aBuilder, aOwnPurl, own);
    for (const TListed& listed : aListed) {
        // Only the packages this delivery lists stand in the graph: another one that a package loads is not
        // part of it.
        std::vector<std::string> targets;
        // NamesPackage needs the facts' name first: "gcc" in the facts then matches a listed
        // "gcc-12". If "qt6-base" names "gcc" and "glibc" but the delivery lists only "gcc-12",
        // its one target is that package's URL.
        for (const std::string_view dependency : listed.DependsOn)
            for (const TListed& other : aListed)
                if (NamesPackage(dependency, other.Package->Name))
                    targets.push_back(other.Purl);
        AddEntry(aBuilder, listed.Purl, targets);
    }
    // Parts get entries without targets; what carries them is already shown by their nesting.
    for (const TBundledPart& part : aDelivery.Parts)
        AddEntry(aBuilder, PartRef(part), {});
    for (const TDeliveredFile& file : aDelivery.Files)
        AddEntry(aBuilder, FileRef(file), FileTargets(file, aListed, aDelivery.Parts));
    aBuilder.End();
}

// Checks the rules that span records: a part lies within a listed package, has an id and a name,
// and is unique within its carrier, and a file name occurs once. The references built from these
// names rely on it. What a file holds is checked later, in FileTargets.
void CheckPartsAndFiles(const TDelivery& aDelivery)
{
    std::set<std::string> parts;
    for (const TBundledPart& part : aDelivery.Parts) {
        if (std::none_of(aDelivery.Packages.begin(), aDelivery.Packages.end(),
                         [&part](const TDeliveredPackage& aPackage) { return aPackage.Name == part.Within; }))
            throw EArgumentError("The part " + part.Id + " lies within " + part.Within +
                                 ", which the delivery does not list");
        // Uniqueness is judged by carrier and id together, the same pair PartRef writes, so the
        // same id within another package is accepted.
        if (part.Id.empty() || part.Name.empty() || !parts.insert(part.Within + "/" + part.Id).second)
            throw EArgumentError("The part \"" + part.Id + "\" of " + part.Within + " is unnamed or listed twice");
    }
    std::set<std::string> files;
    for (const TDeliveredFile& file : aDelivery.Files)
        if (!files.insert(file.Name).second)
            throw EArgumentError("The file " + file.Name + " is listed twice");
}

}  // namespace

TJsonDocument BuildOwnSbom(const TDelivery& aDelivery)
{
    if (!IsDebianVersion(aDelivery.Version))
        throw EArgumentError("\"" + aDelivery.Version + "\" is no version of Ledgerwick");
    // Only the Debian delivery's package URL names an architecture, so for Windows the field is
    // neither checked nor used.
    if (aDelivery.Kind == TDeliveryKind::dkDebian && !IsDebianArchitecture(aDelivery.Architecture))
        throw EArgumentError("\"" + aDelivery.Architecture + "\" is no Debian architecture");
    // These records point into aDelivery, which stays in place for the whole call. The packages
    // are checked here, before anything is written.
    const std::vector<TListed> listed = ListComponents(aDelivery);
    CheckPartsAndFiles(aDelivery);
    const std::string ownPurl = OwnPurl(aDelivery);

    TJsonBuilder builder;
    builder.BeginObject();
    builder.Member("bomFormat", "CycloneDX").Member("specVersion", "1.7");
    builder.Key("version").Number("1");
    // The random serial number and the current time in the metadata make each run's document
    // different, even for the same delivery.
    builder.Member("serialNumber", "urn:uuid:" + NewRandomUuid());
    AddMetadata(builder, aDelivery, ownPurl);
    // Packages and files share this one array. Bundled parts appear inside their package's entry
    // and not at this level.
    builder.Key("components").BeginArray();
    for (const TListed& component : listed)
        AddComponent(builder, component, aDelivery.Parts);
    for (const TDeliveredFile& file : aDelivery.Files)
        AddFile(builder, file);
    builder.End();
    // This comes after the components, but can still throw if a file names something the delivery
    // does not list; the half-written builder is then dropped.
    AddDependencies(builder, aDelivery, listed, ownPurl);
    builder.End();
    return builder.Finish();
}

}  // namespace Ledgerwick
