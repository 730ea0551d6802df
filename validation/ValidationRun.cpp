/*
 * Runs the rule pass over a document and reports an exception from it as one more finding. Run
 * hands the root to RunSteps, the Add methods append to FFindings, and Run finally gives that list
 * away.
 */
#include "validation/ValidationRun.h"

#include <new>

namespace Ledgerwick {

namespace {

// A stable name for the kind of a failure: our own errors name their class, the library's a fixed few.
std::string FailureName(const std::exception& aFailure)
{
    // The cast tests the thrown object's real type, which catching by base reference keeps.
    if (const auto* own = dynamic_cast<const Exception*>(&aFailure))
        return own->ClassName();
    if (dynamic_cast<const std::bad_alloc*>(&aFailure) != nullptr)
        return "std::bad_alloc";
    return "std::exception";
}

}  // namespace

TValidationRun::TValidationRun(const TVocabulary& aVocabulary) : FVocabulary(aVocabulary) {}

TFindings TValidationRun::Run(const TJsonValue& aRoot)
{
    try {
        RunSteps(aRoot);
    } catch (const std::exception& failure) {
        // FFindings is a member, so entries added before the throw survive.
        AddError(TFindingKind::fkValidatorFailure, "<validator>",
                 "internal error: " + FailureName(failure) + " - " + failure.what());
    }
    // A member is not moved implicitly on return; without std::move the list would be copied.
    return std::move(FFindings);
}

void TValidationRun::AddError(TFindingKind aKind, std::string_view aPath, std::string_view aMessage)
{
    FFindings.Add(TFindingLevel::flError, aKind, aPath, aMessage);
}

void TValidationRun::AddWarning(TFindingKind aKind, const TFindingPath& aPath, std::string_view aMessage)
{
    FFindings.Add(TFindingLevel::flWarning, aKind, aPath.Text(), aMessage);
}

std::string TValidationRun::NotInList(std::string_view aValue, const TEnumeration& aEnum)
{
    // Value x and list text "a, b" give: "x" not in [a, b].
    std::string message = "\"";
    message.append(CutForFinding(aValue)).append("\" not in [").append(aEnum.ListText()).append("]");
    return message;
}

}  // namespace Ledgerwick
