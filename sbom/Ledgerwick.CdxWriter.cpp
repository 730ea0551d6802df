#include "sbom/Ledgerwick.CdxWriter.h"

#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/ProgramVersion.h"
#include "platform/Text.h"
#include "platform/Uuid.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"
#include "sbom/Ledgerwick.JsonText.h"

namespace Ledgerwick {

namespace {

constexpr char MakerName[] = "Corvanel";
constexpr char VendorName[] = "Embarcadero Technologies, Inc.";
constexpr char VendorPublisher[] = "Embarcadero Technologies";
constexpr char VendorWebHost[] = "https://www.embarcadero.com";
constexpr char VendorDocumentationHost[] = "https://docwiki.embarcadero.com";

TJsonValue::Ptr Str(std::string aText)
{
    return TJsonValue::MakeString(std::move(aText));
}

void AddWhenNonEmpty(TJsonValue& aObject, const char* aKey, const std::string& aValue)
{
    if (!aValue.empty())
        aObject.AddMember(aKey, Str(aValue));
}

TJsonValue::Ptr MakeTool(const std::string& aName, const char* aPublisher, const std::string& aVersion)
{
    auto tool = TJsonValue::MakeObject();
    tool->AddMember("type", Str("application"));
    tool->AddMember("name", Str(aName));
    tool->AddMember("publisher", Str(aPublisher));
    AddWhenNonEmpty(*tool, "version", aVersion);
    return tool;
}

TJsonValue::Ptr MakeReference(const char* aType, const std::string& aUrl)
{
    auto reference = TJsonValue::MakeObject();
    reference->AddMember("type", Str(aType));
    reference->AddMember("url", Str(aUrl));
    return reference;
}

}  // namespace

TCdxWriter::TCdxWriter(const std::string& aStudioRoot)
{
    // Names inside the installation resolve as Windows finds them, whatever their letter case on disk.
    const std::string bdsExe = ResolveInFolder(ResolveInFolder(aStudioRoot, "bin"), "bds.exe");
    FBdsLabel = TBdsInfo::GetVersionLabel(aStudioRoot);
    FDelphiName = "Delphi " + FBdsLabel;
    FDelphiVersion = TBdsInfo::GetFileVersion(bdsExe);
    FCopyright = TBdsInfo::GetLegalCopyright(bdsExe);
}

std::string TCdxWriter::WriteSbom(const TRadLib& aLib) const
{
    // An existing SBOM whose name differs only in letter case is the file replaced, as on Windows, so that a
    // folder never ends up with two SBOMs.
    const std::string target = aLib.TargetSbomFile();
    const std::string path = ResolveInFolder(ExtractFileDir(target), ExtractFileName(target));
    WriteFileReplacing(path, BuildDocument(aLib));
    return path;
}

std::string TCdxWriter::BuildDocument(const TRadLib& aLib) const
{
    auto root = TJsonValue::MakeObject();
    root->AddMember("bomFormat", Str("CycloneDX"));
    root->AddMember("specVersion", Str("1.7"));
    root->AddMember("version", TJsonValue::MakeNumber("1"));
    root->AddMember("serialNumber", Str("urn:uuid:" + NewRandomUuid()));

    auto& metadata = root->AddMember("metadata", TJsonValue::MakeObject());
    metadata.AddMember("timestamp", Str(UtcTimestampNow()));
    metadata.AddMember("lifecycles", TJsonValue::MakeArray())
        .Add(TJsonValue::MakeObject())
        .AddMember("phase", Str("post-build"));
    auto& tools =
        metadata.AddMember("tools", TJsonValue::MakeObject()).AddMember("components", TJsonValue::MakeArray());
    tools.Add(MakeTool("Ledgerwick", MakerName, OwnFileVersion()));
    tools.Add(MakeTool(FDelphiName, VendorPublisher, FDelphiVersion));
    metadata.AddMember("manufacturer", MakeOrganization(MakerName, MakerUrl));
    metadata.AddMember("supplier", MakeOrganization(VendorName, VendorWebHost));

    const std::string purl = MakePurl(aLib);
    auto& component = metadata.AddMember("component", TJsonValue::MakeObject());
    component.AddMember("type", Str("library"));
    component.AddMember("bom-ref", Str(purl));
    component.AddMember("name", Str(aLib.DisplayName()));
    AddWhenNonEmpty(component, "version", aLib.Version());
    AddWhenNonEmpty(component, "description", aLib.Description());
    AddWhenNonEmpty(component, "group", aLib.PersonalityNamespace());
    component.AddMember("purl", Str(purl));
    component.AddMember("licenses", MakeLicenses());
    component.AddMember("publisher", Str(VendorPublisher));
    component.AddMember("manufacturer", MakeOrganization(VendorName, VendorWebHost));
    component.AddMember("supplier", MakeOrganization(VendorName, VendorWebHost));
    AddWhenNonEmpty(component, "copyright", FCopyright);
    auto& references = component.AddMember("externalReferences", TJsonValue::MakeArray());
    const std::string webHost = VendorWebHost;
    references.Add(MakeReference("website", webHost + "/products/rad-studio"));
    references.Add(MakeReference("documentation", std::string(VendorDocumentationHost) + "/RADStudio/en/Main_Page"));
    references.Add(MakeReference("license", webHost + "/products/rad-studio/rad-studio-eula"));
    references.Add(MakeReference("support", webHost + "/support"));

    auto& properties = metadata.AddMember("properties", TJsonValue::MakeArray());
    properties.Add(MakeProperty("radstudio:bds-version", FBdsLabel));
    properties.Add(MakeProperty("radstudio:personality", aLib.PersonalityText()));
    properties.Add(MakeProperty("radstudio:source-folder", aLib.Folder()));
    properties.Add(MakeProperty("radstudio:sbom-origin", "third-party-analysis"));

    auto& components = root->AddMember("components", TJsonValue::MakeArray());
    for (const TRadLib* dependency : aLib.Dependencies()) {
        const std::string dependencyPurl = MakePurl(*dependency);
        auto& entry = components.Add(TJsonValue::MakeObject());
        entry.AddMember("type", Str("library"));
        entry.AddMember("bom-ref", Str(dependencyPurl));
        entry.AddMember("name", Str(dependency->DisplayName()));
        AddWhenNonEmpty(entry, "version", dependency->Version());
        AddWhenNonEmpty(entry, "group", dependency->PersonalityNamespace());
        entry.AddMember("purl", Str(dependencyPurl));
        entry.AddMember("licenses", MakeLicenses());
        entry.AddMember("publisher", Str(VendorPublisher));
        entry.AddMember("supplier", MakeOrganization(VendorName, VendorWebHost));
    }

    auto& dependencies = root->AddMember("dependencies", TJsonValue::MakeArray());
    auto& own = dependencies.Add(TJsonValue::MakeObject());
    own.AddMember("ref", Str(purl));
    auto& dependsOn = own.AddMember("dependsOn", TJsonValue::MakeArray());
    for (const TRadLib* dependency : aLib.Dependencies())
        dependsOn.Add(Str(MakePurl(*dependency)));
    for (const TRadLib* dependency : aLib.Dependencies())
        dependencies.Add(TJsonValue::MakeObject()).AddMember("ref", Str(MakePurl(*dependency)));

    return FormatJson(*root, 2);
}

std::string TCdxWriter::MakePurl(const TRadLib& aLib)
{
    std::string name = aLib.Folder();
    for (char& c : name)
        if (c == ' ')
            c = '_';
    std::string purl = "pkg:radstudio/";
    const std::string space = aLib.PersonalityNamespace();
    if (!space.empty())
        purl += space + "/";
    purl += AsciiLower(name);
    if (!aLib.Version().empty())
        purl += "@" + aLib.Version();
    return purl;
}

TJsonValue::Ptr TCdxWriter::MakeOrganization(const std::string& aName, const std::string& aUrl)
{
    auto organization = TJsonValue::MakeObject();
    organization->AddMember("name", Str(aName));
    organization->AddMember("url", TJsonValue::MakeArray()).Add(Str(aUrl));
    return organization;
}

TJsonValue::Ptr TCdxWriter::MakeLicenses()
{
    auto licenses = TJsonValue::MakeArray();
    auto& license = licenses->Add(TJsonValue::MakeObject()).AddMember("license", TJsonValue::MakeObject());
    license.AddMember("name", Str("Proprietary"));
    license.AddMember("acknowledgement", Str("concluded"));
    return licenses;
}

TJsonValue::Ptr TCdxWriter::MakeProperty(const std::string& aName, const std::string& aValue)
{
    auto property = TJsonValue::MakeObject();
    property->AddMember("name", Str(aName));
    property->AddMember("value", Str(aValue));
    return property;
}

}  // namespace Ledgerwick
