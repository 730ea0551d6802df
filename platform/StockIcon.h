#pragma once

#include <cstdint>
#include <vector>

namespace Ledgerwick {

/// An icon as pixels: Width × Height values 0xAARRGGBB, row by row from the top.
struct TIconPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

/// The system's stock shield, the icon Windows puts on buttons whose action asks for administrator rights, at the
/// size of large icons. Empty off Windows, which has no such icon, and when the system gives none. Never raises.
TIconPixels StockShieldIcon();

}  // namespace Ledgerwick
