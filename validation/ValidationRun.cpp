/*
 * Starts the rule steps of a run, turns an exception from them into a finding, and supplies the
 * helpers with which the rules record findings and build root paths and messages. The findings
 * gather in a member, so those made before a failure are kept.
 */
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
    // Reached by other standard exceptions, such as std::length_error; what() still tells them
    // apart in the message.
    return "std::exception";
}

}  // namespace

TValidationRun::TValidationRun(const TVocabulary& aVocabulary) : FVocabulary(aVocabulary) {}

TFindings TValidationRun::Run(const TJsonValue& aRoot)
{
    try {
        RunSteps(aRoot);
    } catch (const std::exception& failure) {
        FFindings.Error(TFindingKind::fkValidatorFailure, "<validator>",
                        "internal error: " + FailureName(failure) + " - " + failure.what());
    }
    // Leaves the member moved from, and FBomRefs keeps its counts, so a second document needs a
    // new run.
    return std::move(FFindings);
}

void TValidationRun::AddError(TFindingKind aKind, const TFindingPath& aPath, std::string_view aMessage)
{
    FFindings.Add(TFindingLevel::flError, aKind, aPath, aMessage);
}

void TValidationRun::AddWarning(TFindingKind aKind, const TFindingPath& aPath, std::string_view aMessage)
{
    FFindings.Add(TFindingLevel::flWarning, aKind, aPath, aMessage);
}

TFindingPath TValidationRun::RootMember(const TJsonValue& aRoot, std::string_view aName)
{
    const TJsonValue* member = aRoot.Find(aName);
    // A missing member keeps its name in the path.
    return TFindingPath(aName, member != nullptr ? member : &aRoot);
}

std::string TValidationRun::NotInList(std::string_view aValue, const TEnumeration& aEnum)
{
    std::string message = "\"";
    message.append(CutForFinding(aValue)).append("\" not in [").append(aEnum.ListText()).append("]");
    return message;
}

}  // namespace Ledgerwick
