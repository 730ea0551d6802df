#include "platform/LocalTime.h"

#include <ctime>

namespace Ledgerwick {

TTimeOfDay LocalTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return {};
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::string TimeSeparator()
{
    // POSIX locales describe whole time formats, not a separator a user picks; the 24-hour forms all use the
    // colon.
    return ":";
}

}  // namespace Ledgerwick
