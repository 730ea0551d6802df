#include "platform/StandardInput.h"

#include <windows.h>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

std::string ReadStandardInput(std::uint64_t aLimit)
{
    std::string bytes;
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    while (bytes.size() < aLimit) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::uint64_t>(sizeof buffer, aLimit - bytes.size()));
        DWORD got = 0;
        if (!::ReadFile(input, buffer, wanted, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            // The writing end of a pipe closed: the input ended.
            if (error == ERROR_BROKEN_PIPE)
                break;
            throw EInOutError("Cannot read the standard input: " + SystemErrorText(error));
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

}  // namespace Ledgerwick
