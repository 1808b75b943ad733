#pragma once

#include <QImage>
#include <QString>

// Reads one-dimensional barcodes back from a picture with the ZXing decoder, a
// second reader beside zbar.
class LinearCodeReader
{
public:
    enum Format
    {
        Code128,
        Code39,
        Code93,
        Codabar,
        Ean8,
        Ean13,
        UpcA,
        UpcE,
        Itf,
        DataBar
    };

    struct Reading
    {
        bool found = false;
        QString text; // an EAN/UPC add-on follows the main digits after a space
    };

    // addOns: also read the 2- or 5-digit EAN/UPC add-on beside the symbol.
    static Reading read(const QImage &image, Format format, bool addOns = false);
};
