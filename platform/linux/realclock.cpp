/*
 * Reads the current time in whole seconds and splits a given time into local calendar fields.
 */
#include "platform/linux/realclock.h"

#include <ctime>

std::int64_t RealClock::now() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool RealClock::toLocal(std::int64_t t, LocalTime &out) const
{
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        return false;
    // Fields keep the C library's conventions: months from 0, years since 1900.
    out = LocalTime{tm.tm_sec,  tm.tm_min,  tm.tm_hour, tm.tm_mday, tm.tm_mon,
                    tm.tm_year, tm.tm_wday, tm.tm_yday, tm.tm_isdst};
    return true;
}
