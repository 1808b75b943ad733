#include "MonoRaster.h"

#include <cstring>

namespace MonoRaster {

QImage fromColour(const QImage &colour)
{
    if (colour.isNull())
        return QImage();
    const QImage source =
        colour.format() == QImage::Format_RGB32 ? colour : colour.convertToFormat(QImage::Format_RGB32);
    QImage mono(source.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = mono.scanLine(y);
        // Start white; clear the bit of every dark dot (most significant bit first).
        std::memset(out, 0xff, size_t(mono.bytesPerLine()));
        for (int x = 0; x < width; ++x)
            if (qGray(in[x]) < 128)
                out[x >> 3] &= uchar(~(0x80 >> (x & 7)));
    }
    return mono;
}

} // namespace MonoRaster
