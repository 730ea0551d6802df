#include "elevation/Ledgerwick.Elevation.h"

#include "elevation/ManifestCheck.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/ProcessToken.h"
#include "platform/Resources.h"
#include "platform/Shell.h"

namespace Ledgerwick {

bool TElevation::IsElevated()
{
    return ProcessIsElevated();
}

bool TElevation::RequiresAdministrator()
{
    static TManifestCheck check(OwnManifestBytes);
    return check.RequiresAdministrator();
}

bool TElevation::RestartElevated(const std::vector<std::string>& aParameters)
{
    const std::string executable = OwnExecutablePath();
    if (executable.empty())
        return false;
    return ShellStartElevated(executable, aParameters, ExtractFileDir(executable));
}

}  // namespace Ledgerwick
