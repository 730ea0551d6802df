#include "validation/ValidationRun.h"

#include <new>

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

TValidationRun::TValidationRun(const TVocabulary& aVocabulary) : FVocabulary(aVocabulary) {}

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

void TValidationRun::AddWarning(const TFindingPath& aPath, std::string_view aMessage)
{
    std::string line = "warning: ";
    line.append(aPath.Text()).append(" - ").append(aMessage);
    FFindings.push_back(std::move(line));
}

std::string TValidationRun::NotInList(std::string_view aValue, const TEnumeration& aEnum)
{
    std::string message = "\"";
    message.append(aValue).append("\" not in [").append(aEnum.ListText()).append("]");
    return message;
}

}  // namespace Ledgerwick
