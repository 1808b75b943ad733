#pragma once

#include <QImage>
#include <QString>

// Reads two-dimensional codes back from a picture with the ZXing decoder, the
// way a scanner would read the printed label.
class MatrixCodeReader
{
public:
    enum Format
    {
        QRCode,
        Pdf417,
        DataMatrix
    };

    struct Reading
    {
        bool found = false;
        QString text;
        QString errorCorrection; // as the decoder reports it: "L" to "H" for QR Code
    };

    static Reading read(const QImage &image, Format format);
};
