#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/WideText.h"

namespace Ledgerwick {

/// The path of what a handle has open, every reparse point resolved, in the drive-letter form without the long-path
/// prefix (the server and share for a share); "" when the system cannot tell. Included by *Win32.cpp files only.
inline std::string FinalPathOf(HANDLE aHandle)
{
    std::wstring path(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD n = ::GetFinalPathNameByHandleW(aHandle, path.data(), static_cast<DWORD>(path.size()),
                                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            if (path.rfind(L"\\\\?\\UNC\\", 0) == 0)
                return "\\\\" + WideToUtf8(path.substr(8));
            if (path.rfind(L"\\\\?\\", 0) == 0)
                return WideToUtf8(path.substr(4));
            return WideToUtf8(path);
        }
        path.assign(n, L'\0');
    }
    return {};
}

}  // namespace Ledgerwick
