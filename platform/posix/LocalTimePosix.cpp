#include "platform/LocalTime.h"

#include <ctime>

namespace Ledgerwick {

TTimeOfDay LocalTimeOfDay(std::chrono::system_clock::time_point aMoment)
{
    // localtime_r, unlike localtime, need not look at TZ again; a changed zone would go unseen without this.
    tzset();
    const std::time_t moment = std::chrono::system_clock::to_time_t(aMoment);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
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
