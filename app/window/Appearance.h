#pragma once

#include <QColor>
#include <QFont>

class QApplication;
class QPainter;
class QRect;

namespace Ledgerwick {

/// "Segoe UI" at the given character height in pixels, with the desktop's own font where that family is not
/// installed.
QFont BaseFont(int aPixelSize = 12);

/// The colour of the keyboard focus frame: amber, apart from the selection's and the default button's blue.
QColor FocusColor();

/// Draws the 2-pixel focus frame just inside aRect.
void DrawFocusFrame(QPainter* aPainter, const QRect& aRect);

/// The dark look of the whole program: the Fusion style with a dark palette, and the base font.
void ApplyAppearance(QApplication& aApplication);

}  // namespace Ledgerwick
