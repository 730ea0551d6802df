/*
 * Does colour arithmetic on plain RGB values: two colours are mixed channel by channel, and each
 * text colour comes as a pair from which the background's luminance selects one.
 */
#include "app/Colors.h"

namespace Ledgerwick {

namespace {

TRgb PickByBackground(TRgb aBackground, TRgb aOnDark, TRgb aOnLight)
{
    return IsDarkColor(aBackground) ? aOnDark : aOnLight;
}

std::uint8_t BlendChannel(std::uint8_t aFirst, std::uint8_t aSecond, int aPercent)
{
    // The sum is formed in int, so only the result must fit a byte: 60 percent of 200 over 100
    // gives (12000 + 4000) / 100 = 160.
    return static_cast<std::uint8_t>((aPercent * aFirst + (100 - aPercent) * aSecond) / 100);
}

}  // namespace

bool IsDarkColor(TRgb aColor)
{
    // The weights add up to 100, so grey {128, 128, 128} gives exactly 128 and counts as light.
    return (aColor.R * 30 + aColor.G * 59 + aColor.B * 11) / 100 < 128;
}

TRgb BlendColor(TRgb aColor1, TRgb aColor2, int aPercent)
{
    return {BlendChannel(aColor1.R, aColor2.R, aPercent), BlendChannel(aColor1.G, aColor2.G, aPercent),
            BlendChannel(aColor1.B, aColor2.B, aPercent)};
}

TRgb OkTextColor(TRgb aBackground)
{
    return PickByBackground(aBackground, {120, 205, 120}, {20, 110, 30});
}

TRgb WarningTextColor(TRgb aBackground)
{
    return PickByBackground(aBackground, {240, 185, 95}, {170, 95, 0});
}

TRgb ErrorTextColor(TRgb aBackground)
{
    return PickByBackground(aBackground, {255, 125, 115}, {190, 30, 30});
}

}  // namespace Ledgerwick
