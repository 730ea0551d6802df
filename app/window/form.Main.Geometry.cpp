#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <algorithm>

#include "app/WindowPlacement.h"
#include "app/window/form.Main.h"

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
    if (!FHasGeometry) {
        QRect designed(QPoint(), size());
        designed.moveCenter(primary->geometry().center());
        setGeometry(designed);
        return;
    }
    FGeometry = CorrectedPlacement(FGeometry, ToScreenRect(primary->virtualGeometry()),
                                   ToScreenRect(primary->availableGeometry()));
    setGeometry(FGeometry.Left, FGeometry.Top, FGeometry.Width, FGeometry.Height);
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
