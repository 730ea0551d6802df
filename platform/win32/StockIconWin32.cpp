#include "platform/StockIcon.h"

#include <windows.h>

#include <shellapi.h>

namespace Ledgerwick {

namespace {

// The colour bitmap of an icon as 32-bit pixels, with the transparency of its mask where the bitmap has none of
// its own (icons older than Windows XP's).
TIconPixels IconPixels(HICON aIcon)
{
    TIconPixels icon;
    ICONINFO info{};
    if (::GetIconInfo(aIcon, &info) == 0)
        return icon;
    BITMAP bitmap{};
    if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0 && bitmap.bmWidth > 0 &&
        bitmap.bmHeight > 0) {
        const int width = bitmap.bmWidth;
        const int height = bitmap.bmHeight;
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = -height;  // from the top
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        std::vector<std::uint32_t> mask(pixels.size());
        const HDC screen = ::GetDC(nullptr);
        const bool read = ::GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(height), pixels.data(), &format,
                                      DIB_RGB_COLORS) == height;
        const bool masked = info.hbmMask != nullptr && ::GetDIBits(screen, info.hbmMask, 0, static_cast<UINT>(height),
                                                                   mask.data(), &format, DIB_RGB_COLORS) == height;
        ::ReleaseDC(nullptr, screen);
        if (read) {
            bool hasAlpha = false;
            for (const std::uint32_t pixel : pixels)
                hasAlpha = hasAlpha || (pixel >> 24) != 0;
            for (std::size_t i = 0; !hasAlpha && i < pixels.size(); ++i) {
                // A set bit of the mask is a transparent pixel.
                const bool transparent = masked && (mask[i] & 0x00FFFFFFu) != 0;
                pixels[i] = transparent ? 0u : (pixels[i] | 0xFF000000u);
            }
            icon = {width, height, std::move(pixels)};
        }
    }
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return icon;
}

}  // namespace

TIconPixels StockShieldIcon()
{
    SHSTOCKICONINFO info{};
    info.cbSize = sizeof info;
    if (SUCCEEDED(::SHGetStockIconInfo(SIID_SHIELD, SHGSI_ICON | SHGSI_LARGEICON, &info)) && info.hIcon != nullptr) {
        TIconPixels icon = IconPixels(info.hIcon);
        ::DestroyIcon(info.hIcon);
        if (icon.Width > 0)
            return icon;
    }
    // The same shield as the system's predefined icon IDI_SHIELD, for systems whose shell has no stock icon of it.
    const auto shared =
        static_cast<HICON>(::LoadImageW(nullptr, MAKEINTRESOURCEW(32518), IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                        ::GetSystemMetrics(SM_CYICON), LR_SHARED));
    return shared != nullptr ? IconPixels(shared) : TIconPixels{};
}

}  // namespace Ledgerwick
