/*
 * Checks how TsplBitmap turns a picture into a one-bit raster and a printer BITMAP command. PNG
 * bytes are built in memory, passed to commandFromMemory, and the returned text is compared byte
 * for byte. Other tests call fromRgba and command directly to pin down the light and dark
 * threshold, the row padding and the rounding of the position. The last test checks that input
 * that cannot be read leaves the output string as it was.
 */
#include "TestRegistry.h"
#include "TsplBitmap.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

namespace {

// The picture as PNG bytes, alpha kept.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Yields an empty array when commandFromMemory fails, so a failed conversion shows up as a
// mismatch in the test that compares it.
QByteArray commandOf(const QImage &image, double x, double y)
{
    const QByteArray bytes = png(image);
    std::string command;
    if (!tspl::TsplBitmap::commandFromMemory(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                             std::size_t(bytes.size()), x, y, &command))
        return QByteArray();
    return QByteArray(command.data(), int(command.size()));
}

} // namespace

class TsplBitmapTest : public QObject
{
    Q_OBJECT

private slots:
    void commandCarriesHeaderRasterAndLineEnd()
    {
        QImage image(16, 2, QImage::Format_ARGB32);
        image.fill(Qt::black);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, qRgb(255, 255, 255));
        // Traced from this test, the header holds position 10,20, then 2 bytes per row for 16
        // dots, 2 rows, then 1. Each row is 8 white dots giving 0xFF and 8 black dots giving 0x00,
        // so a light dot is a set bit. The 19 header characters, 4 raster bytes and CR LF make the
        // 25 bytes.
        QCOMPARE(commandOf(image, 10, 20), QByteArray("BITMAP 10,20,2,2,1,\xFF\x00\xFF\x00\r\n", 25));
    }

    void rowsRoundUpWithWhitePadding_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("row");
        // Black dots are zero bits and padding is set bits. 7 black dots leave one padding bit,
        // giving 0x01. 17 dots need three bytes with seven padding bits in the last, giving 0x7F.
        // 8 dots fill one byte exactly, with no padding.
        QTest::newRow("7 black") << 7 << QByteArray("\x01", 1);
        QTest::newRow("17 black") << 17 << QByteArray("\x00\x00\x7F", 3);
        QTest::newRow("8 black") << 8 << QByteArray("\x00", 1);
    }
    void rowsRoundUpWithWhitePadding()
    {
        QFETCH(int, width);
        QFETCH(QByteArray, row);
        QImage image(width, 1, QImage::Format_ARGB32);
        image.fill(Qt::black);
        // The third header field is the row length in bytes, so it is taken from the expected row.
        const QByteArray header = QString("BITMAP 0,0,%1,1,1,").arg(row.size()).toLatin1();
        QCOMPARE(commandOf(image, 0, 0), header + row + "\r\n");
    }

    void dotsAreLightAboveLuminance128_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<bool>("light");
        QTest::newRow("grey 128 truncates to 127") << qRgb(128, 128, 128) << false;
        QTest::newRow("grey 129") << qRgb(129, 129, 129) << true;
        QTest::newRow("white") << qRgb(255, 255, 255) << true;
        QTest::newRow("black") << qRgb(0, 0, 0) << false;
        // The alpha rows agree with blending onto white paper: alpha 100 leaves 155, above the
        // threshold, and alpha 128 leaves 127, below it.
        QTest::newRow("transparent black is paper") << qRgba(0, 0, 0, 0) << true;
        QTest::newRow("half-covered black") << qRgba(0, 0, 0, 128) << false;
        QTest::newRow("faint black") << qRgba(0, 0, 0, 100) << true;
    }
    void dotsAreLightAboveLuminance128()
    {
        QFETCH(QRgb, colour);
        QFETCH(bool, light);
        const unsigned char rgba[4] = {uchar(qRed(colour)), uchar(qGreen(colour)), uchar(qBlue(colour)),
                                       uchar(qAlpha(colour))};
        const tspl::MonoRaster raster = tspl::TsplBitmap::fromRgba(rgba, 1, 1);
        QCOMPARE(raster.bytes.size(), std::size_t(1));
        // The first dot of a row is the top bit of its byte.
        QCOMPARE(bool(raster.bytes[0] & 0x80), light);
    }

    void coordinatesRoundHalvesAwayFromZero()
    {
        // An empty raster still gives a full command, with 0,0 as its size and no raster bytes.
        const tspl::MonoRaster raster = tspl::TsplBitmap::fromRgba(nullptr, 0, 0);
        QCOMPARE(QByteArray::fromStdString(tspl::TsplBitmap::command(raster, 2.5, 0.5)),
                 QByteArray("BITMAP 3,1,0,0,1,\r\n"));
    }

    void noPictureGivesNoCommand()
    {
        const QByteArray text("this is no picture");
        std::string command = "untouched";
        QVERIFY(!tspl::TsplBitmap::commandFromMemory(reinterpret_cast<const unsigned char *>(text.constData()),
                                                     std::size_t(text.size()), 0, 0, &command));
        // On failure the output string is not written at all.
        QCOMPARE(command, std::string("untouched"));
        QVERIFY(!tspl::TsplBitmap::commandFromFile("/nonexistent/picture.bmp", 0, 0, &command));
    }
};

TESSRA_TEST(TsplBitmapTest)
#include "TsplBitmapTest.moc"
