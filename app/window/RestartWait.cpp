/*
 * Polls a restart from a timer while a local event loop keeps the windows responsive. The outcome,
 * the closing of the watched window or the end of the application stops that loop, and
 * AwaitRestart then tells these cases apart.
 */
#include "app/window/RestartWait.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ledgerwick {

namespace {

// Ends the loop when the watched window is closed: hidden, not only minimised.
class TCloseWatch : public QObject {
public:
    TCloseWatch(QWidget& aWidget, QEventLoop& aLoop) : FWidget(aWidget), FLoop(aLoop)
    {
        aWidget.installEventFilter(this);
    }
    ~TCloseWatch() override { FWidget.removeEventFilter(this); }
    TCloseWatch(const TCloseWatch&) = delete;
    TCloseWatch& operator=(const TCloseWatch&) = delete;

    bool Closed() const { return FClosed; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        // A minimised window may get a Hide event too but still counts as visible, hence the
        // second test.
        if (aWatched == &FWidget && aEvent->type() == QEvent::Hide && !FWidget.isVisible()) {
            FClosed = true;
            FLoop.quit();
        }
        return false;
    }

private:
    QWidget& FWidget;
    QEventLoop& FLoop;
    bool FClosed = false;
};

}  // namespace

TRestartPoll BeginElevatedRestart()
{
    // A std::function must be copyable, so its copies share one restart, which is dropped with the
    // last of them.
    auto restart = std::make_shared<TElevatedRestart>();
    return [restart] { return restart->Poll(); };
}

std::optional<TRestartOutcome> AwaitRestart(TRestartPoll aPoll, QWidget* aWaiting,
                                            const std::function<void()>& aWaitBegins)
{
    std::optional<TRestartOutcome> outcome = aPoll();
    if (outcome)
        return outcome;
    // A window already hidden would send no further Hide event, and the loop would not notice that
    // it was closed.
    if (aWaiting != nullptr && !aWaiting->isVisible())
        return std::nullopt;
    if (aWaitBegins)
        aWaitBegins();
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        outcome = aPoll();
        if (outcome)
            loop.quit();
    });
    timer.start(100);
    // Declared after the loop, so that it is destroyed first and its event filter is gone before
    // the loop it refers to.
    std::unique_ptr<TCloseWatch> watch;
    if (aWaiting != nullptr)
        watch = std::make_unique<TCloseWatch>(*aWaiting, loop);
    loop.exec();
    // The application may also end all its loops before the outcome came: the restart is let go of then too.
    return watch && watch->Closed() ? std::nullopt : outcome;
}

}  // namespace Ledgerwick
