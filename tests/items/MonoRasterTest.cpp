/*
 * Checks that MonoRaster::fromColour turns a colour picture into a 1-bit Format_Mono bitmap. Each
 * dot's Qt grey value is compared against 128: dots at or above it become white and dots below it
 * become black. Two helpers build the inputs. One is busy, with fixed and random colours; the
 * other is mostly white paper with scattered marks. Each picture is converted to the data row's
 * format and passed through fromColour. Every bit is then read back, including the padding bits
 * past the end of each line.
 */
#include "MonoRaster.h"
#include "TestRegistry.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>

namespace {

// A picture of every kind of dot the renders leave: pure black and white,
// greys around the middle, saturated and random colours.
QImage mixedPicture(int width, int height, quint32 seed)
{
    // The generator is seeded, so each row's picture is the same on every run; the seed is derived
    // from the row's width and height.
    QRandomGenerator random(seed);
    // The 127 and 128 greys straddle the threshold: qGray gives 127 (black) and 128 (white). Pure
    // red gives (255 × 11) / 32 = 87, so it turns black.
    const QRgb fixed[] = {qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(127, 127, 127), qRgb(128, 128, 128),
                          qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(0, 0, 255),     qRgb(200, 60, 100)};
    QImage picture(width, height, QImage::Format_RGB32);
    // Dots where (x + y) % 3 is 0 take a fixed colour chosen by (x * 7 + y) % 8; for example, dot
    // (2, 1) takes fixed[7]. The other dots are random, with alpha forced to 0xff so an ARGB32
    // copy stays opaque.
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = (x + y) % 3 == 0 ? fixed[(x * 7 + y) % 8] : (0xff000000u | random.generate());
    }
    return picture;
}

// Bare paper with a mark here and there: single dots just dark or just light
// of middle grey and near-white dots, at and around the edges of 32-dot
// stretches, with whole stretches left untouched between them.
QImage paperPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QRgb marks[] = {qRgb(0, 0, 0), qRgb(127, 127, 127), qRgb(128, 128, 128), qRgb(254, 254, 254),
                          qRgb(255, 0, 0)};
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        // The bound x < 100 + 64 * y lets row 0 place marks only below 100, and each later row
        // reaches 64 dots further. The width check drops offsets that fall past the line, such as
        // 32, 33 and 63 on a 31-dot row.
        for (int x : {0, 31, 32, 33, 63, 64 + y, 96 + 2 * y, width - 1})
            if (x >= 0 && x < width && x < 100 + 64 * y)
                line[x] = marks[(x + y) % 5];
    }
    return picture;
}

bool bitIsWhite(const QImage &mono, int x, int y)
{
    // Format_Mono packs eight dots per byte, most significant bit first, so dot 9 is bit 6 of byte
    // 1. A set bit is colour index 1, which the test requires to be white.
    return (mono.constScanLine(y)[x >> 3] >> (7 - (x & 7))) & 1;
}

} // namespace

class MonoRasterTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows cover widths under, at and just past one byte, widths with an odd tail past the
    // last 32-dot stretch, the paper pictures, and 24-bit and alpha sources.
    void everyDotIsThresholdedAtMiddleGrey_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("paper");
        QTest::newRow("paper, 60 mm at 8 dots") << 480 << 8 << int(QImage::Format_RGB32) << true;
        QTest::newRow("paper, 60 mm at 12 dots, odd tail") << 723 << 8 << int(QImage::Format_RGB32) << true;
        QTest::newRow("paper, less than a stretch") << 31 << 3 << int(QImage::Format_RGB32) << true;
        QTest::newRow("one dot") << 1 << 1 << int(QImage::Format_RGB32) << false;
        QTest::newRow("less than a byte") << 7 << 3 << int(QImage::Format_RGB32) << false;
        QTest::newRow("one byte") << 8 << 2 << int(QImage::Format_RGB32) << false;
        QTest::newRow("a byte and a dot") << 9 << 5 << int(QImage::Format_RGB32) << false;
        QTest::newRow("60 mm at 8 dots") << 480 << 16 << int(QImage::Format_RGB32) << false;
        QTest::newRow("60 mm at 12 dots, odd tail") << 723 << 9 << int(QImage::Format_RGB32) << false;
        QTest::newRow("24-bit source") << 37 << 6 << int(QImage::Format_RGB888) << false;
        QTest::newRow("alpha source") << 45 << 4 << int(QImage::Format_ARGB32) << false;
    }
    void everyDotIsThresholdedAtMiddleGrey()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, format);
        QFETCH(bool, paper);
        // The picture is converted to the row's format before fromColour sees it.
        const QImage colour = (paper ? paperPicture(width, height)
                                     : mixedPicture(width, height, quint32(width * 131 + height)))
                                  .convertToFormat(QImage::Format(format));
        const QImage mono = MonoRaster::fromColour(colour);
        QCOMPARE(mono.format(), QImage::Format_Mono);
        QCOMPARE(mono.size(), colour.size());
        QCOMPARE(mono.colorTable(), (QVector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        // The reference is the same picture read back as RGB32, so pixel() returns the colour
        // fromColour actually received.
        const QImage reference = colour.convertToFormat(QImage::Format_RGB32);
        // Mono lines are padded to a 32-bit boundary, so a 7-dot line carries 25 padding bits, all
        // of which are checked here.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool white = qGray(reference.pixel(x, y)) >= 128;
                if (bitIsWhite(mono, x, y) != white)
                    QFAIL(qPrintable(QString("dot %1,%2 of colour %3").arg(x).arg(y).arg(reference.pixel(x, y), 8, 16)));
            }
            // The bits past the last dot are white: printers read whole bytes.
            for (int x = width; x < mono.bytesPerLine() * 8; ++x)
                QVERIFY2(bitIsWhite(mono, x, y), qPrintable(QString("padding bit %1 of line %2").arg(x).arg(y)));
        }
    }

    void nullPictureGivesNullBitmap()
    {
        // A null input gives a null result, not a blank bitmap.
        QVERIFY(MonoRaster::fromColour(QImage()).isNull());
    }
};

TESSRA_TEST(MonoRasterTest)
#include "MonoRasterTest.moc"
