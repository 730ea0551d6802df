#include "cli/Root.h"

#include "catalog/Ledgerwick.Installation.h"
#include "platform/Text.h"
#include "platform/UserPath.h"

namespace Ledgerwick {

std::string ChooseStudioRoot(const std::optional<std::string>& aGiven)
{
    return ChooseStudioRootAndOrigin(aGiven).Root;
}

TChosenRoot ChooseStudioRootAndOrigin(const std::optional<std::string>& aGiven)
{
    if (aGiven)
        return {TInstallation::CanonicalRoot(FolderArgument(Trim(*aGiven))), TStartupRootOrigin::sroNone};
    const TStartupRoot startup = StartupStudioRootAndOrigin();
    return {TInstallation::CanonicalRoot(Trim(startup.Root)), startup.Origin};
}

std::optional<TLogEntry> RootOriginEntry(const TChosenRoot& aChosen)
{
    if (aChosen.Root.empty())
        return std::nullopt;
    switch (aChosen.Origin) {
    case TStartupRootOrigin::sroSettings:
        return MakeLogEntry(TLogLevel::llInfo, "",
                            "No --root given - using the root from the window's settings: " + aChosen.Root);
    case TStartupRootOrigin::sroInstalled:
        return MakeLogEntry(TLogLevel::llInfo, "", "No --root given - using the installed RAD Studio: " + aChosen.Root);
    default:
        return std::nullopt;
    }
}

}  // namespace Ledgerwick
