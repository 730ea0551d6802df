/*
 * Converts texts and colours between the core's own types and Qt's, with no state.
 */
#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "app/Colors.h"

namespace Ledgerwick {

// The core keeps every text as UTF-8.
inline QString ToQ(const std::string& aText)
{
    return QString::fromStdString(aText);
}

inline std::string FromQ(const QString& aText)
{
    return aText.toStdString();
}

inline TRgb ToRgb(const QColor& aColor)
{
    // The alpha value is dropped here, so a translucent colour comes back opaque from ToQColor.
    const QColor rgb = aColor.toRgb();
    return TRgb{static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                static_cast<std::uint8_t>(rgb.blue())};
}

inline QColor ToQColor(TRgb aColor)
{
    return QColor(aColor.R, aColor.G, aColor.B);
}

}  // namespace Ledgerwick
