/*
 * Collects standard input in blocks until it ends or the byte limit is reached.
 */
#include "platform/StandardInput.h"

#include <cerrno>
#include <unistd.h>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/posix/SystemErrorPosix.h"

namespace Ledgerwick {

std::string ReadStandardInput(std::uint64_t aLimit)
{
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < aLimit) {
        // Never asks for more than is left: after 65536 bytes of a 70000 limit, the next read
        // wants 4464.
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, aLimit - bytes.size()));
        const ssize_t got = ::read(STDIN_FILENO, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // A process started without standard input reads nothing.
            if (errno == EBADF)
                break;
            throw EInOutError("Cannot read the standard input: " + SystemReason(errno));
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // Input cut at the limit looks the same here as input that ended there.
    return bytes;
}

}  // namespace Ledgerwick
