#pragma once

#include "VCoreLibExport.h"

#include <QRect>
#include <QString>

// Millimetres, inches, mils, points and pixels. Resolutions are dots per inch;
// callers pass a positive one.
namespace UnitConversion {

// The logical resolution of the first screen in the application's list, which
// every millimetre-to-pixel conversion of the designer uses.
VCORELIB_EXPORT double getSystemDpi();
// The full geometry of that same screen.
VCORELIB_EXPORT QRect getScreenRect();

// Rounded to five decimals, so that millimetre values survive a round trip
// through pixels; 0 stays 0 whatever the resolution.
VCORELIB_EXPORT double mmToPixel(double mm, double dpi);
VCORELIB_EXPORT double pixelToMM(double pixels, double dpi);
// What item code uses for positions, sizes and line widths.
VCORELIB_EXPORT double itemMMToPixel(double mm, double dpi);
VCORELIB_EXPORT double itemPixelToMM(double pixels, double dpi);

VCORELIB_EXPORT double fontPointSizeToPixel(double points, double dpi);
VCORELIB_EXPORT double pixelToFontPointSize(double pixels, double dpi);
VCORELIB_EXPORT double inchToMM(double inches);
VCORELIB_EXPORT double mmToInch(double mm);
VCORELIB_EXPORT double milToMM(double mils);
VCORELIB_EXPORT double mmToMil(double mm);
VCORELIB_EXPORT double mmToPoint(double mm);
VCORELIB_EXPORT double pointToMM(double points);

// Fixed notation with the given number of decimals.
VCORELIB_EXPORT QString mmToInchString(double mm, int decimals);
VCORELIB_EXPORT QString inchToMMString(double inches, int decimals);

} // namespace UnitConversion
