#include "validation/ValidationRun.h"

#include <new>

#include "validation/SchemaVocabulary.h"

namespace Ledgerwick {

namespace {

// A stable name for the kind of a failure: our own errors name their class, the library's a fixed few.
std::string FailureName(const std::exception& aFailure)
{
    if (const auto* own = dynamic_cast<const Exception*>(&aFailure))
        return own->ClassName();
    if (dynamic_cast<const std::bad_alloc*>(&aFailure) != nullptr)
        return "std::bad_alloc";
    return "std::exception";
}

}  // namespace

TValidationRun::TValidationRun(const TJsonValue* aBomSchema, const TJsonValue* aSpdxIds)
    : FCompTypes(FindSchemaArray(aBomSchema, "definitions.component.properties.type.enum")),
      FExtRefTypes(FindSchemaArray(aBomSchema, "definitions.externalReference.properties.type.enum")),
      FHashAlgs(FindSchemaArray(aBomSchema, "definitions.hash-alg.enum")),
      FLifecyclePhases(FindSchemaArray(
          aBomSchema, "definitions.metadata.properties.lifecycles.items.oneOf[0].properties.phase.enum")),
      FAcknowledgements(FindSchemaArray(aBomSchema, "definitions.licenseAcknowledgementEnumeration.enum")),
      FSpdxIds(aSpdxIds), FSerialPattern(FindSchemaString(aBomSchema, "properties.serialNumber.pattern")),
      FHashContentPattern(FindSchemaString(aBomSchema, "definitions.hash-content.pattern"))
{
}

std::vector<std::string> TValidationRun::Run(const TJsonValue& aRoot)
{
    try {
        RunSteps(aRoot);
    } catch (const std::exception& failure) {
        AddError("<validator>", "internal error: " + FailureName(failure) + " - " + failure.what());
    }
    return std::move(FFindings);
}

void TValidationRun::AddError(std::string_view aPath, std::string_view aMessage)
{
    std::string line = "error: ";
    line.append(aPath).append(" - ").append(aMessage);
    FFindings.push_back(std::move(line));
}

void TValidationRun::AddWarning(std::string_view aPath, std::string_view aMessage)
{
    std::string line = "warning: ";
    line.append(aPath).append(" - ").append(aMessage);
    FFindings.push_back(std::move(line));
}

std::string TValidationRun::NotInList(std::string_view aValue, const TJsonValue& aEnum) const
{
    std::string message = "\"";
    message.append(aValue).append("\" not in [").append(EnumText(aEnum)).append("]");
    return message;
}

std::string ItemPath(const std::string& aPath, std::size_t aIndex)
{
    return aPath + "[" + std::to_string(aIndex) + "]";
}

}  // namespace Ledgerwick
