/*
 * Fills every field from one CLOCK_REALTIME reading, so the milliseconds belong to the same second
 * as the other fields.
 */
#include "LocalTime.h"

#include <ctime>

namespace platform {

LocalTime LocalTime::now()
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm parts{};
    ::localtime_r(&ts.tv_sec, &parts);
    LocalTime t;
    // tm counts years from 1900 and months from 0, so both are shifted here.
    t.year = static_cast<unsigned>(parts.tm_year + 1900);
    t.month = static_cast<unsigned>(parts.tm_mon + 1);
    t.day = static_cast<unsigned>(parts.tm_mday);
    t.hour = static_cast<unsigned>(parts.tm_hour);
    t.minute = static_cast<unsigned>(parts.tm_min);
    t.second = static_cast<unsigned>(parts.tm_sec);
    // Truncates: 999,999,999 ns gives 999 ms, never 1000.
    t.millisecond = static_cast<unsigned>(ts.tv_nsec / 1000000);
    return t;
}

std::int64_t LocalTime::secondsSinceEpoch()
{
    return static_cast<std::int64_t>(::time(nullptr));
}

} // namespace platform
