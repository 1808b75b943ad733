#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QVector>

// The test's own reading of a TSPL stream and of the 1-bit pictures in it, so
// that what the program sends is checked against something it did not make.
namespace TsplStream {

struct Command
{
    QByteArray text;    // the command up to its data ("DOWNLOAD \"a.bmp\",n," or a whole line)
    QByteArray payload; // DOWNLOAD and BITMAP data
};

// Black dots of a picture, row by row.
struct Raster
{
    int width = 0;
    int height = 0;
    QVector<bool> black;
    bool at(int x, int y) const { return black[y * width + x]; }
    bool operator==(const Raster &other) const
    {
        return width == other.width && height == other.height && black == other.black;
    }
};

inline QList<int> numbersAfter(const QByteArray &bytes, int from, int count, int *end)
{
    QList<int> numbers;
    int pos = from;
    while (numbers.size() < count && pos < bytes.size()) {
        const int comma = bytes.indexOf(',', pos);
        if (comma < 0)
            break;
        numbers << bytes.mid(pos, comma - pos).trimmed().toInt();
        pos = comma + 1;
    }
    *end = pos;
    return numbers;
}

inline QList<Command> parse(const QByteArray &bytes)
{
    QList<Command> commands;
    int pos = 0;
    while (pos < bytes.size()) {
        Command command;
        if (bytes.mid(pos, 10) == "DOWNLOAD \"") {
            const int close = bytes.indexOf('"', pos + 10);
            int end = 0;
            const QList<int> length = numbersAfter(bytes, close + 2, 1, &end);
            command.text = bytes.mid(pos, end - pos);
            command.payload = bytes.mid(end, length.value(0));
            pos = end + length.value(0);
        } else if (bytes.mid(pos, 7) == "BITMAP ") {
            int end = 0;
            const QList<int> fields = numbersAfter(bytes, pos + 7, 5, &end);
            const int size = fields.value(2) * fields.value(3);
            command.text = bytes.mid(pos, end - pos);
            command.payload = bytes.mid(end, size);
            pos = end + size;
        } else {
            const int lineEnd = bytes.indexOf("\r\n", pos);
            const int stop = lineEnd < 0 ? bytes.size() : lineEnd;
            command.text = bytes.mid(pos, stop - pos);
            pos = stop;
        }
        if (bytes.mid(pos, 2) == "\r\n")
            pos += 2;
        commands << command;
    }
    return commands;
}

inline quint32 little(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// A 1-bit Windows BMP; an empty raster when the bytes are not one.
inline Raster fromBmp(const QByteArray &bmp)
{
    Raster raster;
    if (bmp.size() < 62 || !bmp.startsWith("BM"))
        return raster;
    const int dataOffset = int(little(bmp, 10, 4));
    const int headerSize = int(little(bmp, 14, 4));
    const int width = int(little(bmp, 18, 4));
    const int signedHeight = int(qint32(little(bmp, 22, 4)));
    if (little(bmp, 28, 2) != 1)
        return raster;
    const int height = std::abs(signedHeight);
    const int paletteAt = 14 + headerSize;
    const auto darkEntry = [&](int index) {
        const int at = paletteAt + 4 * index;
        return quint8(bmp.at(at)) + quint8(bmp.at(at + 1)) + quint8(bmp.at(at + 2)) < 3 * 128;
    };
    const bool zeroBlack = darkEntry(0);
    const bool oneBlack = darkEntry(1);
    const int stride = ((width + 31) / 32) * 4;
    if (dataOffset + stride * height > bmp.size())
        return raster;
    raster.width = width;
    raster.height = height;
    raster.black.resize(width * height);
    for (int row = 0; row < height; ++row) {
        const int fileRow = signedHeight > 0 ? height - 1 - row : row;
        const char *line = bmp.constData() + dataOffset + fileRow * stride;
        for (int x = 0; x < width; ++x) {
            const bool bit = (quint8(line[x / 8]) >> (7 - x % 8)) & 1;
            raster.black[row * width + x] = bit ? oneBlack : zeroBlack;
        }
    }
    return raster;
}

// The picture of a TSPL BITMAP command (1 = white), trimmed to width dots.
inline Raster fromBitmapCommand(const Command &command, int width)
{
    int end = 0;
    const QList<int> fields = numbersAfter(command.text, 7, 5, &end);
    Raster raster;
    raster.width = width;
    raster.height = fields.value(3);
    const int bytesPerRow = fields.value(2);
    raster.black.resize(width * raster.height);
    for (int row = 0; row < raster.height; ++row)
        for (int x = 0; x < width; ++x) {
            const quint8 byte = quint8(command.payload.at(row * bytesPerRow + x / 8));
            raster.black[row * width + x] = !((byte >> (7 - x % 8)) & 1);
        }
    return raster;
}

// The dots a set of black rectangles (millimetres) covers on a label.
inline Raster expected(double widthMm, double heightMm, int dotsPerMm, const QList<QRectF> &rects)
{
    Raster raster;
    raster.width = int(widthMm * dotsPerMm);
    raster.height = int(heightMm * dotsPerMm);
    raster.black.resize(raster.width * raster.height);
    for (const QRectF &rect : rects)
        for (int y = qRound(rect.top() * dotsPerMm); y < qRound(rect.bottom() * dotsPerMm); ++y)
            for (int x = qRound(rect.left() * dotsPerMm); x < qRound(rect.right() * dotsPerMm); ++x)
                raster.black[y * raster.width + x] = true;
    return raster;
}

// The raster with the dots inside the rectangles (millimetres) set white:
// regions whose content the test does not draw itself.
inline Raster masked(Raster raster, int dotsPerMm, const QList<QRectF> &rects)
{
    for (const QRectF &rect : rects)
        for (int y = qMax(0, int(rect.top() * dotsPerMm)); y < qMin(raster.height, int(rect.bottom() * dotsPerMm) + 1); ++y)
            for (int x = qMax(0, int(rect.left() * dotsPerMm)); x < qMin(raster.width, int(rect.right() * dotsPerMm) + 1);
                 ++x)
                raster.black[y * raster.width + x] = false;
    return raster;
}

inline int differingDots(const Raster &a, const Raster &b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    for (int i = 0; i < a.black.size(); ++i)
        count += a.black[i] != b.black[i];
    return count;
}

} // namespace TsplStream
