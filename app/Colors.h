#pragma once

#include <cstdint>
#include <optional>

namespace Ledgerwick {

/// A plain 24-bit colour. Views resolve their system or skin colours to this before asking the helpers below.
struct TRgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    friend bool operator==(const TRgb&, const TRgb&) = default;
};

/// How a cell's font differs from the one the view would use: a new colour when Color is set, and bold added to
/// the existing styles when AddBold is set. The default changes nothing.
struct TFontChange {
    std::optional<TRgb> Color;
    bool AddBold = false;

    friend bool operator==(const TFontChange&, const TFontChange&) = default;
};

/// Dark when the integer luminance (R*30 + G*59 + B*11) div 100 lies below 128.
bool IsDarkColor(TRgb aColor);

/// aPercent of aColor1 and the rest of aColor2, per channel, the remainder dropped. aPercent runs from 0 to 100.
TRgb BlendColor(TRgb aColor1, TRgb aColor2, int aPercent);

/// Green, amber and red text that stays readable on the given background, light or dark.
TRgb OkTextColor(TRgb aBackground);
TRgb WarningTextColor(TRgb aBackground);
TRgb ErrorTextColor(TRgb aBackground);

}  // namespace Ledgerwick
