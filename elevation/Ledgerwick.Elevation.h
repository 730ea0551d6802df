#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ElevatedStart.h"
#include "platform/Registry.h"

namespace Ledgerwick {

struct TStartupServices;

/// Where the running executable is marked to start elevated every time.
enum class TAlwaysAdminScope {
    aasNone,    ///< no mark found
    aasUser,    ///< marked for the current user
    aasMachine  ///< marked for all users of the machine
};

/// How an elevated restart ended: whether the elevated copy runs, and otherwise why not, as a sentence for the
/// log ("" when the system gives no reason).
struct TRestartOutcome {
    bool Started = false;
    std::string Reason;
};

/// An elevated restart of this executable under way: TElevation::StartElevatedCopy without its wait, so that a
/// window can wait on its event loop. Dropped before its answer, it lets go of the restart: an elevated copy that
/// comes later runs on its own. Never raises.
class TElevatedRestart {
public:
    explicit TElevatedRestart(const std::vector<std::string>& aParameters = {});
    ~TElevatedRestart();
    TElevatedRestart(const TElevatedRestart&) = delete;
    TElevatedRestart& operator=(const TElevatedRestart&) = delete;

    /// The outcome once it is known, nothing while the authentication is still asked for; returns at once.
    std::optional<TRestartOutcome> Poll();
    /// Waits for the outcome.
    TRestartOutcome Wait();

private:
    /// None when the running executable is not known.
    std::unique_ptr<TElevatedStartAttempt> FAttempt;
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
    /// read by the first call only; its answer holds for the life of the process. Off Windows, where nothing
    /// enforces the manifest, always false.
    static bool RequiresAdministrator();

    /// Asks the system to start this executable again with administrator rights, each parameter as one
    /// argument, in the executable's folder; true when the elevated copy runs. Never ends this one. On Windows
    /// it does not wait for the new process. Elsewhere pkexec starts it with a cleared environment, so the
    /// settings file of this user is handed over as "--settings FILE" first, and the answer waits for the new
    /// instance's handshake (StartElevated).
    static bool RestartElevated(const std::vector<std::string>& aParameters = {});
    /// RestartElevated with the reason of a failure.
    static TRestartOutcome StartElevatedCopy(const std::vector<std::string>& aParameters = {});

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
