/*
 * Turns encoder output into grey images. blankFor sizes a white canvas for the module grid plus
 * the margin, and darken fills one scale-by-scale block for a module. The two from functions walk
 * the grid and darken each module found to be dark.
 */
#pragma once

#include "VPdf417.h"
#include "VQRCode.h"

#include <QImage>

// Encoder results drawn as pictures a reader can scan: whole pixels per
// module and a light margin of four modules around the symbol.
namespace ModuleImages {

constexpr int kMargin = 4;

inline QImage blankFor(int columns, int rows, int scale)
{
    // Example: a 21-module QR Code at scale 4 gives (21 + 2 × 4) × 4 = 116 pixels per side.
    QImage image((columns + 2 * kMargin) * scale, (rows + 2 * kMargin) * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    return image;
}

inline void darken(QImage &image, int column, int row, int scale)
{
    for (int y = 0; y < scale; ++y)
        for (int x = 0; x < scale; ++x)
            image.setPixel((column + kMargin) * scale + x, (row + kMargin) * scale + y, qRgb(0, 0, 0));
}

inline QImage fromQRcode(const QRcode &code, int scale = 4)
{
    QImage image = blankFor(code.width, code.width, scale);
    for (int row = 0; row < code.width; ++row)
        for (int column = 0; column < code.width; ++column)
            if (code.data[row * code.width + column] & 1)
                darken(image, column, row, scale);
    return image;
}

inline bool pdf417Dark(const _pdf417param &param, int row, int column)
{
    // Each bit row takes bitColumns / 8 + 1 bytes; for 17 columns that is 3 bytes.
    const int stride = param.bitColumns / 8 + 1;
    // Bits run from the most significant bit down, and a cleared bit is taken as dark.
    return !(param.outBits[row * stride + column / 8] & (0x80 >> (column % 8)));
}

inline QImage fromPdf417(const _pdf417param &param, int scale = 3)
{
    QImage image = blankFor(param.bitColumns, param.codeRows, scale);
    for (int row = 0; row < param.codeRows; ++row)
        for (int column = 0; column < param.bitColumns; ++column)
            if (pdf417Dark(param, row, column))
                darken(image, column, row, scale);
    return image;
}

} // namespace ModuleImages
