/*
 * Reads the file version from the running executable's own version resource and returns it as four
 * numbers joined by dots, or an empty string when a step fails.
 */
#include "platform/ProgramVersion.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

std::string OwnFileVersion()
{
    const std::wstring path = Utf8ToWide(OwnExecutablePath());
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
    if (size == 0)
        return {};
    std::vector<BYTE> info(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, info.data()))
        return {};
    // Will point into info, so it is valid only while that buffer lives.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO))
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned{HIWORD(fixed->dwFileVersionMS)},
                  unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
                  unsigned{LOWORD(fixed->dwFileVersionLS)});
    return text;
}

}  // namespace Ledgerwick
