#include "cli/Root.h"

#include "app/StartupRoot.h"
#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace Ledgerwick {

std::string ChooseStudioRoot(const std::optional<std::string>& aGiven)
{
    if (aGiven)
        return CanonicalStudioRoot(Trim(*aGiven));
    return CanonicalStudioRoot(Trim(StartupStudioRoot()));
}

std::string CanonicalStudioRoot(const std::string& aRoot)
{
    if (aRoot.empty())
        return aRoot;
    if (!IsValidUtf8(aRoot))
        throw EArgumentError("The RAD Studio root \"" + EscapeInvalidUtf8(aRoot) + "\" is not UTF-8 text");
    return AbsolutePath(aRoot);
}

}  // namespace Ledgerwick
