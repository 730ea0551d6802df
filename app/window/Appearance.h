#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QApplication;
class QPainter;
class QRect;

namespace Ledgerwick {

/// "Segoe UI" at the given character height in pixels, with the desktop's own font where that family is not
/// installed.
QFont BaseFont(int aPixelSize = 12);

/// The application icon at every size the build rendered it in.
QIcon ApplicationIcon();

/// The colour of the keyboard focus frame: amber, apart from the selection's and the default button's blue.
QColor FocusColor();

/// Draws the 2-pixel focus frame just inside aRect.
void DrawFocusFrame(QPainter* aPainter, const QRect& aRect);

/// The dark look of the whole program: the Fusion style with a dark palette, the base font and the icon.
void ApplyAppearance(QApplication& aApplication);

}  // namespace Ledgerwick
