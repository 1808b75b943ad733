#include "MonoRaster.h"

#include <QVarLengthArray>

#include <cstring>

namespace {

// qGray(r, g, b) >= 128 without the division: 11 r + 16 g + 5 b >= 32 x 128.
constexpr unsigned kWhiteFrom = 32 * 128;

// One flag a dot, 1 for white. Plain arithmetic on the whole line, so the
// compiler turns it into vector code.
void whiteFlags(const QRgb *__restrict in, uchar *__restrict flags, int width)
{
    for (int x = 0; x < width; ++x) {
        const unsigned rgb = in[x];
        const unsigned weighted = ((rgb >> 16) & 0xff) * 11 + ((rgb >> 8) & 0xff) * 16 + (rgb & 0xff) * 5;
        flags[x] = uchar(weighted >= kWhiteFrom);
    }
}

// Eight flags a byte, most significant bit first; the flags run to a whole
// byte, padded with white.
void packFlags(const uchar *__restrict flags, uchar *__restrict out, int bytes)
{
    for (int b = 0; b < bytes; ++b) {
        const uchar *dots = flags + 8 * b;
        out[b] = uchar(dots[0] << 7 | dots[1] << 6 | dots[2] << 5 | dots[3] << 4 | dots[4] << 3 | dots[5] << 2 |
                       dots[6] << 1 | dots[7]);
    }
}

} // namespace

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
    const int bytes = (width + 7) / 8;
    QVarLengthArray<uchar, 4096> flags(bytes * 8);
    // The dots past the width stay white.
    std::memset(flags.data() + width, 1, size_t(flags.size() - width));
    for (int y = 0; y < source.height(); ++y) {
        uchar *out = mono.scanLine(y);
        whiteFlags(reinterpret_cast<const QRgb *>(source.constScanLine(y)), flags.data(), width);
        packFlags(flags.constData(), out, bytes);
        std::memset(out + bytes, 0xff, size_t(mono.bytesPerLine() - bytes));
    }
    return mono;
}

} // namespace MonoRaster
