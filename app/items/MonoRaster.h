#pragma once

#include <QImage>

// The 1-bit pictures that command printers receive: index 0 black (printed),
// index 1 white, as their BMP form carries it.
namespace MonoRaster {

// A dot is black where the colour picture is darker than middle grey.
QImage fromColour(const QImage &colour);

} // namespace MonoRaster
