#pragma once

#include <functional>
#include <optional>

#include "elevation/Ledgerwick.Elevation.h"

class QWidget;

namespace Ledgerwick {

/// An elevated restart under way, asked how it ended: its outcome once known, nothing while the authentication is
/// still asked for; it answers at once. Dropping it lets go of the restart, whose elevated copy, if it comes,
/// then runs on its own.
using TRestartPoll = std::function<std::optional<TRestartOutcome>()>;

/// The restart of this executable (TElevatedRestart), begun now.
TRestartPoll BeginElevatedRestart();

/// Waits for a restart on an event loop of its own, so that the windows go on painting: asks aPoll at once and
/// then ten times a second. aWaitBegins is called when the first answer is not the outcome, before the wait.
/// Closing aWaiting (when given) ends the wait early and lets go of the restart; the answer is then nothing.
std::optional<TRestartOutcome> AwaitRestart(TRestartPoll aPoll, QWidget* aWaiting,
                                            const std::function<void()>& aWaitBegins = {});

}  // namespace Ledgerwick
