#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"

namespace Ledgerwick {

struct TStartupServices;

/// Where the running executable is marked to start elevated every time.
enum class TAlwaysAdminScope {
    aasNone,    ///< no mark found
    aasUser,    ///< marked for the current user
    aasMachine  ///< marked for all users of the machine
};

/// The administrator rights of the running program: whether it has them, whether its manifest demands them,
/// the elevated restart, the mark that makes the system always start it elevated, and the start-up decision.
/// None of these raise.
class TElevation {
public:
    TElevation() = delete;

    /// True when the process runs elevated; asked anew on every call.
    static bool IsElevated();

    /// True when the program's own manifest contains "requireAdministrator" in any letter case. The manifest is
    /// read by the first call only; its answer holds for the life of the process.
    static bool RequiresAdministrator();

    /// Asks the system to start this executable again with administrator rights, each parameter as one
    /// argument, in the executable's folder; true when the request was accepted. Neither waits for the new
    /// process nor ends this one.
    static bool RestartElevated(const std::vector<std::string>& aParameters = {});

    /// The machine-wide mark wins over the user's; the registry is read anew on every call.
    static TAlwaysAdminScope AlwaysRunAsAdminScope();

    /// Sets or removes the current user's mark, keeping any other compatibility layers of the value. Errors
    /// leave the registry as it was and are not reported; the machine-wide mark is never touched.
    static void SetAlwaysRunAsAdmin(bool aValue);

    /// Decides at start-up, before any window exists, whether the program goes on in this process (true) or
    /// ends because an elevated copy has been started (false). aParameters are the command-line parameters
    /// without the program's own name.
    static bool EnsureStartupElevation(const std::vector<std::string>& aParameters, const TStartupServices& aServices);

private:
    static bool HasRunAsAdminMark(TRegHive aHive, const std::string& aValueName);
};

}  // namespace Ledgerwick
