/*
 * Tells whether the process runs elevated by querying its own access token; when the token cannot
 * be opened or queried, the answer is false.
 */
#include "platform/ProcessToken.h"

#include <windows.h>

namespace Ledgerwick {

bool ProcessIsElevated()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool asked = ::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
    ::CloseHandle(token);
    return asked && elevation.TokenIsElevated != 0;
}

}  // namespace Ledgerwick
