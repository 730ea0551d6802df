#pragma once

#include <cstring>
#include <string>

namespace Ledgerwick {

/// The system's own words for an errno value, as the messages of failed system calls give them.
inline std::string SystemReason(int aError)
{
    return std::strerror(aError);
}

}  // namespace Ledgerwick
