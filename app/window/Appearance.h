#pragma once

#include <QFont>
#include <QIcon>

class QApplication;

namespace Ledgerwick {

/// "Segoe UI" at the given character height in pixels, with the desktop's own font where that family is not
/// installed.
QFont BaseFont(int aPixelSize = 12);

/// The application icon at every size the build rendered it in.
QIcon ApplicationIcon();

/// The dark look of the whole program: the Fusion style with a dark palette, the base font and the icon.
void ApplyAppearance(QApplication& aApplication);

}  // namespace Ledgerwick
