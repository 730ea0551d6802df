#pragma once

#include <exception>
#include <utility>

class QWidget;

namespace Ledgerwick {

/// The program's last resort for an error that no command caught: a modal box with its message.
void ShowUncaughtError(QWidget* aOwner, const std::exception& aError);

/// Runs an event handler so that an error escaping it reaches the error box instead of the event loop, which
/// cannot pass exceptions on.
template <typename TAction> void RunGuarded(QWidget* aOwner, TAction&& aAction)
{
    try {
        std::forward<TAction>(aAction)();
    } catch (const std::exception& E) {
        ShowUncaughtError(aOwner, E);
    }
}

}  // namespace Ledgerwick
