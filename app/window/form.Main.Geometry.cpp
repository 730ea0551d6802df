#include "app/window/form.Main.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <algorithm>

#include "app/WindowPlacement.h"

namespace Ledgerwick {

namespace {

TScreenRect ToScreenRect(const QRect& aRect)
{
    return {aRect.x(), aRect.y(), aRect.width(), aRect.height()};
}

}  // namespace

void TfrmMain::SetLogHeight(int aHeight)
{
    // The grid is the splitter's only stretching part, so the log keeps this height when the window is resized.
    const int total = std::max(splLog->height(), height());
    splLog->setSizes({std::max(total - aHeight - splLog->handleWidth(), 0), aHeight});
}

void TfrmMain::ApplySavedGeometry()
{
    FHasGeometry = TAppSettings::TryReadWindowPlacement(FGeometry);
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return;
    // On a small screen, or a large scale, the designed minimum would put the action bar out of reach.
    const QRect area = primary->availableGeometry();
    setMinimumSize(minimumSize().boundedTo(area.size()));
    if (!FHasGeometry) {
        QRect designed(QPoint(), size().boundedTo(area.size()));
        designed.moveCenter(primary->geometry().center());
        designed.moveLeft(std::clamp(designed.left(), area.left(), area.right() + 1 - designed.width()));
        designed.moveTop(std::clamp(designed.top(), area.top(), area.bottom() + 1 - designed.height()));
        setGeometry(designed);
        return;
    }
    FGeometry = CorrectedPlacement(FGeometry, ToScreenRect(primary->virtualGeometry()),
                                   ToScreenRect(primary->availableGeometry()));
    setGeometry(FGeometry.Left, FGeometry.Top, FGeometry.Width, FGeometry.Height);
}

void TfrmMain::WmFitToScreen()
{
    // Only the window manager knows its frame, once the window is shown: the first placement keeps the whole
    // frame inside the available area. A saved placement stays as the user left it.
    const QScreen* screen = this->screen();
    if (screen == nullptr || FHasGeometry || isMaximized())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    if (area.contains(frame))
        return;
    const QSize margins = frame.size() - size();
    setMinimumSize(minimumSize().boundedTo(area.size() - margins));
    resize(size().boundedTo(area.size() - margins));
    const QSize outer = size() + margins;
    move(std::clamp(frame.left(), area.left(), area.right() + 1 - outer.width()),
         std::clamp(frame.top(), area.top(), area.bottom() + 1 - outer.height()));
}

void TfrmMain::WmRestoreGeometry()
{
    setGeometry(FGeometry.Left, FGeometry.Top, FGeometry.Width, FGeometry.Height);
    if (FGeometry.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMain::SaveWindowState()
{
    TWindowGeometry placement;
    placement.Maximized = isMaximized();
    // The bounds the window returns to when restored, also while it is maximised.
    QRect bounds = normalGeometry();
    if (!bounds.isValid())
        bounds = geometry();
    placement.Left = bounds.x();
    placement.Top = bounds.y();
    placement.Width = bounds.width();
    placement.Height = bounds.height();
    TAppSettings::WriteWindowPlacement(placement);
    TAppSettings::SetLogHeight(pnlLog->height());
}

}  // namespace Ledgerwick
