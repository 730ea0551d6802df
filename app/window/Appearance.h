#pragma once

#include <QFont>

class QApplication;

namespace Ledgerwick {

/// "Segoe UI" at the given character height in pixels, with the desktop's own font where that family is not
/// installed.
QFont BaseFont(int aPixelSize = 12);

/// The dark look of the whole program: the Fusion style with a dark palette, and the base font.
void ApplyAppearance(QApplication& aApplication);

}  // namespace Ledgerwick
