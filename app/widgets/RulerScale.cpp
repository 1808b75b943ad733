#include "RulerScale.h"

#include "UnitConversion.h"

#include <cmath>

double RulerScale::origin(const Input &input)
{
    return (input.paperCentre - input.rulerCentre) * input.zoom +
           (input.rulerHeight - input.paperExtent) * 0.5;
}

QVector<RulerScale::Tick> RulerScale::ticks(const Input &input)
{
    QVector<Tick> result;
    // The positions are proportions of the whole length: a length of 0 (or
    // none at all) has no scale to divide.
    if (!(input.length > 0) || !std::isfinite(input.length))
        return result;
    const double o = origin(input);
    const double lengthPixels = UnitConversion::itemMMToPixel(input.length, input.dpi);
    for (int n = 0; n <= input.length; ++n) {
        const double y = lengthPixels * n * input.zoom / input.length + o;
        result.append({n, int(y), y});
    }
    return result;
}
