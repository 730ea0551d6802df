#pragma once

#include "app/Ledgerwick.AppSettings.h"

namespace Ledgerwick {

/// A rectangle of the desktop in pixels: the virtual screen that bounds all monitors, or a work area.
struct TScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

/// Whether a saved placement leaves enough of the window on the virtual screen to be grabbed: more than 80
/// pixels inside the left and the right edge, the top edge on the screen and more than 60 pixels above the
/// bottom. Every test is strict, except that the top may lie on the screen's top edge.
bool PlacementVisible(const TWindowGeometry& aPlacement, const TScreenRect& aVirtualScreen);

/// The placement moved to the centre of the work area with its size kept; the halves are truncated toward zero.
TWindowGeometry CenteredOn(const TWindowGeometry& aPlacement, const TScreenRect& aWorkArea);

/// The placement itself when it is visible on the virtual screen, else centred on the work area.
TWindowGeometry CorrectedPlacement(const TWindowGeometry& aPlacement, const TScreenRect& aVirtualScreen,
                                   const TScreenRect& aWorkArea);

}  // namespace Ledgerwick
