#pragma once

#include <cstdint>

namespace platform {

// Local wall-clock time with milliseconds, the stand-in for GetLocalTime.
struct LocalTime
{
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;

    static LocalTime now();
    // Seconds since 1970, as _time64 answers them.
    static std::int64_t secondsSinceEpoch();
};

} // namespace platform
