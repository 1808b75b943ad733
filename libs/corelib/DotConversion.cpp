/*
 * Rounds millimetres times dots per millimetre to the nearest dot, clamped to 0..INT_MAX. Pixel
 * sizes are turned into millimetres first.
 */
#include "DotConversion.h"

#include <climits>
#include <cmath>

namespace DotConversion {

int mmToDots(double mm, double dotsPerMm)
{
    const double dots = std::round(mm * dotsPerMm);
    if (!(dots > 0))
        return 0;
    return dots >= double(INT_MAX) ? INT_MAX : int(dots);
}

int pixelsToDots(double pixels, double dpi, double dotsPerMm)
{
    return dpi > 0 ? mmToDots(pixels * 25.4 / dpi, dotsPerMm) : 0;
}

} // namespace DotConversion
