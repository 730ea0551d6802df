/*
 * Looks up lists and patterns at fixed schema paths and keeps them for the rules. TVocabulary
 * sends each BOM schema list through ListAt, which builds a TEnumeration only when the lookup
 * succeeds.
 */
#include "validation/Vocabulary.h"

#include "validation/SchemaVocabulary.h"

namespace Ledgerwick {

namespace {

// A found but empty list still gives a value, whose Contains rejects everything; nullopt means no
// list at all.
std::optional<TEnumeration> ListAt(const TJsonValue* aSchema, std::string_view aPath)
{
    const TJsonValue* list = FindSchemaArray(aSchema, aPath);
    return list != nullptr ? std::optional<TEnumeration>(std::in_place, *list) : std::nullopt;
}

}  // namespace

TEnumeration::TEnumeration(const TJsonValue& aList) : FListText(EnumText(aList))
{
    // Repeated entries collapse to one in the set.
    for (const TJsonValue& entry : aList.Elements())
        FEntries.insert(entry.ElementText());
}

// aSpdxIds must be the list itself, as no path is applied to it.
TVocabulary::TVocabulary(const TJsonValue* aBomSchema, const TJsonValue* aSpdxIds)
    : CompTypes(ListAt(aBomSchema, "definitions.component.properties.type.enum")),
      ExtRefTypes(ListAt(aBomSchema, "definitions.externalReference.properties.type.enum")),
      HashAlgs(ListAt(aBomSchema, "definitions.hash-alg.enum")),
      LifecyclePhases(
          ListAt(aBomSchema, "definitions.metadata.properties.lifecycles.items.oneOf[0].properties.phase.enum")),
      Acknowledgements(ListAt(aBomSchema, "definitions.licenseAcknowledgementEnumeration.enum")),
      SpdxIds(aSpdxIds != nullptr ? std::optional<TEnumeration>(std::in_place, *aSpdxIds) : std::nullopt),
      SerialPattern(FindSchemaString(aBomSchema, "properties.serialNumber.pattern")),
      HashContentPattern(FindSchemaString(aBomSchema, "definitions.hash-content.pattern"))
{
}

}  // namespace Ledgerwick
