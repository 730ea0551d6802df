/*
 * Renders a TDocumentPlan as a CycloneDX 1.7 JSON document. BuildPlannedSbom computes the
 * component references first, then writes the header, metadata, components, dependency graph and,
 * when the plan asks for it, a composition. The helpers write through one shared TJsonBuilder, so
 * each must close exactly what it opened. The Lib pointers and DependsOn positions of the plan are
 * used unchecked and must be valid.
 */
#include "application/SbomDocument.h"

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Clock.h"
#include "platform/Uuid.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "json/JsonBuilder.h"

namespace Ledgerwick {

namespace {

void AddProperty(TJsonBuilder& aBuilder, std::string_view aName, std::string_view aValue)
{
    aBuilder.BeginObject().Member("name", aName).Member("value", aValue).End();
}

void AddComponent(TJsonBuilder& aBuilder, const TDocumentComponent& aComponent)
{
    const TRadLib& lib = *aComponent.Lib;
    aBuilder.BeginObject();
    AddLibraryComponentMembers(aBuilder, lib);
    // An empty Url means there is no anchor to link, so the reference is left out rather than
    // written empty.
    if (!aComponent.Link.Url.empty()) {
        aBuilder.Key("externalReferences").BeginArray().BeginObject();
        aBuilder.Member("type", "bom").Member("url", aComponent.Link.Url).Member("comment", "anchor SBOM");
        aBuilder.End().End();
    }
    // The array is opened only when a property will follow. A new kind of property below needs its
    // condition added here too, or it would be skipped for a library that is neither external nor
    // given a linkage.
    if (!aComponent.Linkage.empty() || lib.IsExternal()) {
        aBuilder.Key("properties").BeginArray();
        if (!aComponent.Linkage.empty())
            AddProperty(aBuilder, "radstudio:linkage", aComponent.Linkage);
        if (lib.IsExternal()) {
            AddProperty(aBuilder, "radstudio:external", "true");
            if (!lib.Note().empty())
                AddProperty(aBuilder, "radstudio:note", lib.Note());
        }
        aBuilder.End();
    }
    aBuilder.End();
}

void AddMetadata(TJsonBuilder& aBuilder, const TDocumentPlan& aPlan)
{
    const TDocumentSubject& subject = aPlan.Subject;
    aBuilder.Key("metadata").BeginObject();
    aBuilder.Member("timestamp", UtcTimestampNow());
    // The phase is optional; MakeInstallationSbom sets none, so its document has no lifecycles.
    if (!aPlan.Phase.empty())
        aBuilder.Key("lifecycles").BeginArray().BeginObject().Member("phase", aPlan.Phase).End().End();
    aBuilder.Key("tools").BeginObject().Key("components").BeginArray();
    AddOwnToolEntry(aBuilder);
    // Closes the components array and then the tools object.
    aBuilder.End().End();
    aBuilder.Key("component").BeginObject();
    aBuilder.Member("type", subject.Type).Member("bom-ref", subject.BomRef).Member("name", subject.Name);
    if (!subject.Version.empty())
        aBuilder.Member("version", subject.Version);
    if (subject.VendorSupplier)
        AddVendorOrganization(aBuilder, "supplier");
    aBuilder.End();
    // Unlike a component's properties, this array is written even when the plan has none.
    aBuilder.Key("properties").BeginArray();
    for (const auto& [name, value] : aPlan.Properties)
        AddProperty(aBuilder, name, value);
    aBuilder.End();
    aBuilder.End();
}

}  // namespace

TJsonDocument BuildPlannedSbom(const TDocumentPlan& aPlan)
{
    // refs[i] belongs to aPlan.Components[i], so the positions in DependsOn can be looked up here
    // directly.
    std::vector<std::string> refs;
    refs.reserve(aPlan.Components.size());
    for (const TDocumentComponent& component : aPlan.Components)
        refs.push_back(MakePurl(*component.Lib));

    TJsonBuilder builder;
    builder.BeginObject();
    builder.Member("bomFormat", "CycloneDX").Member("specVersion", "1.7");
    builder.Key("version").Number("1");
    // Each build gets a new serial number, so two documents from the same plan differ in it.
    builder.Member("serialNumber", "urn:uuid:" + NewRandomUuid());
    AddMetadata(builder, aPlan);

    builder.Key("components").BeginArray();
    for (const TDocumentComponent& component : aPlan.Components)
        AddComponent(builder, component);
    builder.End();

    builder.Key("dependencies").BeginArray();
    builder.BeginObject().Member("ref", aPlan.Subject.BomRef).Key("dependsOn").BeginArray();
    // The subject names only direct components: with Direct true, false, true it lists refs 0 and
    // 2. Without a direct component the array stays but is empty.
    for (std::size_t i = 0; i < aPlan.Components.size(); ++i)
        if (aPlan.Components[i].Direct)
            builder.String(refs[i]);
    builder.End().End();
    for (std::size_t i = 0; i < aPlan.Components.size(); ++i) {
        builder.BeginObject().Member("ref", refs[i]);
        // A component without dependencies still gets its entry; only the dependsOn key is left
        // out.
        if (!aPlan.Components[i].DependsOn.empty()) {
            builder.Key("dependsOn").BeginArray();
            for (const std::size_t dependency : aPlan.Components[i].DependsOn)
                builder.String(refs[dependency]);
            builder.End();
        }
        builder.End();
    }
    builder.End();

    // Marks the assembly of the subject as incomplete, naming it by the same bom-ref as in the
    // metadata. MakeApplicationSbom asks for this, as units that no library holds appear there
    // only as a count.
    if (aPlan.Incomplete) {
        builder.Key("compositions").BeginArray().BeginObject().Member("aggregate", "incomplete");
        builder.Key("assemblies").BeginArray().String(aPlan.Subject.BomRef).End();
        builder.End().End();
    }
    builder.End();
    return builder.Finish();
}

}  // namespace Ledgerwick
