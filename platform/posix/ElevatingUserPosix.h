#pragma once

#include <sys/types.h>

#include <charconv>
#include <optional>
#include <string>

#include "platform/Environment.h"

namespace Ledgerwick {

/// The user pkexec names as the one who asked for this process (PKEXEC_UID), when it names one by number.
inline std::optional<uid_t> ElevatingUser()
{
    const std::optional<std::string> user = EnvironmentVariable("PKEXEC_UID");
    if (!user || user->empty())
        return std::nullopt;
    uid_t uid = 0;
    const char* end = user->data() + user->size();
    const auto [stop, error] = std::from_chars(user->data(), end, uid);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return uid;
}

}  // namespace Ledgerwick
