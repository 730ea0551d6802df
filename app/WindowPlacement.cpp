/*
 * Tests whether a saved window position is still reachable and otherwise centres the window on a
 * work area.
 */
#include "app/WindowPlacement.h"

namespace Ledgerwick {

bool PlacementVisible(const TWindowGeometry& aPlacement, const TScreenRect& aVirtualScreen)
{
    // Widened so that hand-edited extremes near the 32-bit limits cannot overflow the sums.
    const long long left = aPlacement.Left;
    const long long top = aPlacement.Top;
    const long long vl = aVirtualScreen.Left;
    const long long vt = aVirtualScreen.Top;
    // On a 1920 by 1080 screen at 0, 0, a window 800 wide passes with Left from -719 to 1839 and
    // Top from 0 to 1019.
    return left + aPlacement.Width > vl + 80 && left < vl + aVirtualScreen.Width - 80 && top >= vt &&
           top < vt + aVirtualScreen.Height - 60;
}

TWindowGeometry CenteredOn(const TWindowGeometry& aPlacement, const TScreenRect& aWorkArea)
{
    TWindowGeometry centred = aPlacement;
    // A window wider than the work area overhangs both sides: 1000 on 800 starts 100 pixels left
    // of it.
    centred.Left = static_cast<int>((static_cast<long long>(aWorkArea.Width) - aPlacement.Width) / 2 + aWorkArea.Left);
    centred.Top = static_cast<int>((static_cast<long long>(aWorkArea.Height) - aPlacement.Height) / 2 + aWorkArea.Top);
    return centred;
}

TWindowGeometry CorrectedPlacement(const TWindowGeometry& aPlacement, const TScreenRect& aVirtualScreen,
                                   const TScreenRect& aWorkArea)
{
    return PlacementVisible(aPlacement, aVirtualScreen) ? aPlacement : CenteredOn(aPlacement, aWorkArea);
}

}  // namespace Ledgerwick
