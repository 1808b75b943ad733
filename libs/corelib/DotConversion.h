#pragma once

#include "VCoreLibExport.h"

// Sizes in whole printer dots, for the label's and its items' printer
// pictures, the TSPL commands and the PDF printing tools alike: the nearest
// dot, so that a 60 mm label at 8 dots a millimetre is 480 dots and not 479
// from a product a hair below it.
namespace DotConversion {

// Sizes below half a dot (and NaN) are 0 dots; huge ones stop at INT_MAX.
VCORELIB_EXPORT int mmToDots(double mm, double dotsPerMm);
// The same for a size in scene pixels at dpi; 0 without a resolution.
VCORELIB_EXPORT int pixelsToDots(double pixels, double dpi, double dotsPerMm);

} // namespace DotConversion
