#include "platform/Uuid.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstdio>

#include "platform/Exceptions.h"

namespace Ledgerwick {

std::string NewRandomUuid()
{
    TUuidBytes bytes{};
    const NTSTATUS status =
        ::BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    // Throwing on a nonzero status keeps the zero-filled array from being formatted as if it were
    // random.
    if (status != 0) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
        throw Exception(std::string("Cannot obtain random bytes for a UUID: the system's random source failed with ") +
                        code);
    }
    return FormatRandomUuid(bytes);
}

}  // namespace Ledgerwick
