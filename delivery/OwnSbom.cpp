#include "delivery/OwnSbom.h"

#include <algorithm>
#include <set>

#include "delivery/DebianCopyright.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/ProgramVersion.h"
#include "platform/Uuid.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"
#include "json/JsonBuilder.h"

namespace Ledgerwick {

namespace {

constexpr char MakerName[] = "Corvanel";

bool IsLowerAlnum(char aChar)
{
    return (aChar >= 'a' && aChar <= 'z') || (aChar >= '0' && aChar <= '9');
}

bool IsAlnum(char aChar)
{
    return IsLowerAlnum(aChar) || (aChar >= 'A' && aChar <= 'Z');
}

// Debian's rule: a version starts with a digit (after an optional epoch) and holds letters, digits and ".+~:-".
bool IsArchitecture(std::string_view aText)
{
    return !aText.empty() &&
           std::all_of(aText.begin(), aText.end(), [](char aChar) { return IsLowerAlnum(aChar) || aChar == '-'; });
}

bool IsVersion(std::string_view aText)
{
    return !aText.empty() && aText.front() >= '0' && aText.front() <= '9' &&
           std::all_of(aText.begin(), aText.end(), [](char aChar) {
               return IsAlnum(aChar) || aChar == '.' || aChar == '+' || aChar == '~' || aChar == ':' || aChar == '-';
           });
}

// Everything but the unreserved characters of RFC 3986 is percent-encoded, as a package URL's version must be.
std::string PercentEncode(std::string_view aText)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : aText) {
        if (IsAlnum(c) || c == '.' || c == '-' || c == '_' || c == '~') {
            encoded += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += Digits[byte >> 4];
            encoded += Digits[byte & 0x0F];
        }
    }
    return encoded;
}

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

struct TListed {
    const TDeliveredPackage* Package;
    std::string Purl;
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

TListed DescribeKnown(const TDeliveredPackage& aPackage, const TComponentFacts& aFacts)
{
    return {&aPackage,
            DebianPurl(aPackage),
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
        if (!IsDebianPackageName(package.Name) || !IsArchitecture(package.Architecture) || !IsVersion(package.Version))
            throw EArgumentError("\"" + package.Name + ":" + package.Architecture + "=" + package.Version +
                                 "\" is no Debian package name, architecture and version");
        if (!names.insert(package.Name).second)
            throw EArgumentError("The Debian package " + package.Name + " is listed twice");
        const TComponentFacts* facts = FindComponentFacts(aDelivery.Kind, package.Name);
        listed.push_back(facts != nullptr ? DescribeKnown(package, *facts) : DescribeFromCopyright(package, aDelivery));
    }
    return listed;
}

std::string OwnPurl(const TDelivery& aDelivery)
{
    if (aDelivery.Kind == TDeliveryKind::dkWindows)
        return "pkg:generic/corvanel/ledgerwick@" + PercentEncode(aDelivery.Version) + "?platform=win32";
    return "pkg:deb/corvanel/ledgerwick@" + PercentEncode(aDelivery.Version) + "?arch=" + aDelivery.Architecture;
}

void AddMetadata(TJsonBuilder& aBuilder, const TDelivery& aDelivery, const std::string& aPurl)
{
    aBuilder.Key("metadata").BeginObject();
    aBuilder.Member("timestamp", UtcTimestampNow());
    aBuilder.Key("lifecycles").BeginArray().BeginObject().Member("phase", "build").End().End();
    aBuilder.Key("tools").BeginObject().Key("components").BeginArray();
    aBuilder.BeginObject().Member("type", "application").Member("name", "ledgerwick-own-sbom");
    aBuilder.Member("publisher", MakerName).Member("version", OwnFileVersion()).End();
    aBuilder.End().End();
    AddOrganization(aBuilder, "manufacturer", MakerName, MakerUrl);
    AddOrganization(aBuilder, "supplier", MakerName, MakerUrl);

    aBuilder.Key("component").BeginObject();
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

void AddComponent(TJsonBuilder& aBuilder, const TListed& aListed)
{
    aBuilder.BeginObject();
    aBuilder.Member("type", "library").Member("bom-ref", aListed.Purl).Member("name", aListed.Package->Name);
    aBuilder.Member("version", aListed.Package->Version).Member("description", aListed.Description);
    aBuilder.Member("purl", aListed.Purl);
    if (!aListed.Licence.empty())
        AddLicence(aBuilder, aListed.Licence);
    else if (!aListed.LicenceName.empty())
        AddLicenceName(aBuilder, aListed.LicenceName);
    AddOrganization(aBuilder, "supplier", aListed.Supplier, aListed.SupplierUrl);
    if (!aListed.Website.empty())
        AddWebsite(aBuilder, aListed.Website);
    aBuilder.End();
}

void AddDependencies(TJsonBuilder& aBuilder, const std::vector<TListed>& aListed, const std::string& aOwnPurl)
{
    aBuilder.Key("dependencies").BeginArray();
    aBuilder.BeginObject().Member("ref", aOwnPurl).Key("dependsOn").BeginArray();
    for (const TListed& listed : aListed)
        aBuilder.String(listed.Purl);
    aBuilder.End().End();
    for (const TListed& listed : aListed) {
        aBuilder.BeginObject().Member("ref", listed.Purl);
        // Only the packages this delivery lists stand in the graph: another one that a package loads is not
        // part of it.
        std::vector<std::string_view> targets;
        for (const std::string_view dependency : listed.DependsOn)
            for (const TListed& other : aListed)
                if (other.Package->Name == dependency)
                    targets.push_back(other.Purl);
        if (!targets.empty()) {
            aBuilder.Key("dependsOn").BeginArray();
            for (const std::string_view target : targets)
                aBuilder.String(target);
            aBuilder.End();
        }
        aBuilder.End();
    }
    aBuilder.End();
}

}  // namespace

bool IsDebianPackageName(std::string_view aText)
{
    return aText.size() >= 2 && IsLowerAlnum(aText.front()) && std::all_of(aText.begin(), aText.end(), [](char aChar) {
               return IsLowerAlnum(aChar) || aChar == '+' || aChar == '-' || aChar == '.';
           });
}

TDeliveredPackage ParseDeliveredPackage(std::string_view aText)
{
    const std::size_t colon = aText.find(':');
    const std::size_t equals = aText.find('=');
    if (colon == std::string_view::npos || equals == std::string_view::npos || equals < colon)
        throw EArgumentError("\"" + std::string(aText) + "\" is not of the form name:architecture=version");
    return {std::string(aText.substr(0, colon)), std::string(aText.substr(colon + 1, equals - colon - 1)),
            std::string(aText.substr(equals + 1))};
}

std::string DebianPurl(const TDeliveredPackage& aPackage)
{
    return "pkg:deb/debian/" + aPackage.Name + "@" + PercentEncode(aPackage.Version) + "?arch=" + aPackage.Architecture;
}

TJsonDocument BuildOwnSbom(const TDelivery& aDelivery)
{
    if (!IsVersion(aDelivery.Version))
        throw EArgumentError("\"" + aDelivery.Version + "\" is no version of Ledgerwick");
    if (aDelivery.Kind == TDeliveryKind::dkDebian && !IsArchitecture(aDelivery.Architecture))
        throw EArgumentError("\"" + aDelivery.Architecture + "\" is no Debian architecture");
    const std::vector<TListed> listed = ListComponents(aDelivery);
    const std::string ownPurl = OwnPurl(aDelivery);

    TJsonBuilder builder;
    builder.BeginObject();
    builder.Member("bomFormat", "CycloneDX").Member("specVersion", "1.7");
    builder.Key("version").Number("1");
    builder.Member("serialNumber", "urn:uuid:" + NewRandomUuid());
    AddMetadata(builder, aDelivery, ownPurl);
    builder.Key("components").BeginArray();
    for (const TListed& component : listed)
        AddComponent(builder, component);
    builder.End();
    AddDependencies(builder, listed, ownPurl);
    builder.End();
    return builder.Finish();
}

}  // namespace Ledgerwick
