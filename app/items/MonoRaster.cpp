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
    const int wholeBytes = width / 8;
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = mono.scanLine(y);
        // Eight dots a byte without branches, most significant bit first: a
        // set bit is white (gray 128 and up), so the loop vectorises.
        for (int b = 0; b < wholeBytes; ++b) {
            const QRgb *dots = in + 8 * b;
            uchar byte = 0;
            for (int k = 0; k < 8; ++k)
                byte |= uchar((qGray(dots[k]) >= 128) << (7 - k));
            out[b] = byte;
        }
        // The last dots, then white up to the line's end.
        std::memset(out + wholeBytes, 0xff, size_t(mono.bytesPerLine() - wholeBytes));
        if (const int rest = width - 8 * wholeBytes) {
            uchar byte = uchar(0xff >> rest);
            for (int k = 0; k < rest; ++k)
                byte |= uchar((qGray(in[8 * wholeBytes + k]) >= 128) << (7 - k));
            out[wholeBytes] = byte;
        }
    }
    return mono;
}

} // namespace MonoRaster
