#include "MonoRaster.h"

#include <cstring>

namespace {

// qGray(r, g, b) >= 128 without the division: 11 r + 16 g + 5 b >= 32 x 128.
constexpr unsigned kWhiteFrom = 32 * 128;

// One flag a dot, 1 for white. Plain arithmetic on a run of dots, so the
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

// Dots a block, a whole number of bytes: most of a label is bare paper, and
// a block of white dots costs one vector test instead of the weighing.
constexpr int kBlockDots = 32;

bool allWhite(const QRgb *__restrict in)
{
    QRgb common = 0xffffffffu;
    for (int x = 0; x < kBlockDots; ++x)
        common &= in[x];
    return (common & 0x00ffffffu) == 0x00ffffffu;
}

// One line: white blocks straight to 0xff, the rest weighed dot by dot.
void packLine(const QRgb *__restrict in, uchar *__restrict flags, uchar *__restrict out, int width)
{
    int x = 0;
    for (; x + kBlockDots <= width; x += kBlockDots) {
        if (allWhite(in + x)) {
            std::memset(out + x / 8, 0xff, kBlockDots / 8);
            continue;
        }
        whiteFlags(in + x, flags, kBlockDots);
        packFlags(flags, out + x / 8, kBlockDots / 8);
    }
    if (x == width)
        return;
    // The dots past the width stay white.
    const int rest = width - x;
    std::memset(flags + rest, 1, size_t(kBlockDots - rest));
    whiteFlags(in + x, flags, rest);
    packFlags(flags, out + x / 8, (rest + 7) / 8);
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
    uchar flags[kBlockDots];
    for (int y = 0; y < source.height(); ++y) {
        uchar *out = mono.scanLine(y);
        packLine(reinterpret_cast<const QRgb *>(source.constScanLine(y)), flags, out, width);
        std::memset(out + bytes, 0xff, size_t(mono.bytesPerLine() - bytes));
    }
    return mono;
}

} // namespace MonoRaster
