/*
 * Clamps doubles before any cast to int, mapping NaN to 0 and infinities to the nearest end of the
 * range.
 */
#include "NumberGuard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The int range as doubles; both ends are exactly representable.
constexpr double kIntMin = double(std::numeric_limits<int>::min());
constexpr double kIntMax = double(std::numeric_limits<int>::max());

} // namespace

double NumberGuard::finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

double NumberGuard::bounded(double value, double limit)
{
    return std::clamp(finite(value), -limit, limit);
}

int NumberGuard::truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // For example 3e9 gives 2147483647 and -2.7 gives -2, while rounded gives -3 because
    // std::round moves halves and above away from zero.
    return static_cast<int>(std::clamp(std::trunc(value), kIntMin, kIntMax));
}

int NumberGuard::rounded(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::round(value), kIntMin, kIntMax));
}
