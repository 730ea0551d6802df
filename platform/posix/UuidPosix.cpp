#include "platform/Uuid.h"

#include <sys/random.h>

#include <cerrno>

#include "platform/Exceptions.h"
#include "platform/posix/SystemErrorPosix.h"

namespace Ledgerwick {

std::string NewRandomUuid()
{
    TUuidBytes bytes{};
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so each round
    // continues at the first unfilled byte.
    while (filled < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Exception(std::string("Cannot obtain random bytes for a UUID: ") + SystemReason(errno));
        }
        filled += static_cast<std::size_t>(n);
    }
    return FormatRandomUuid(bytes);
}

}  // namespace Ledgerwick
