/*
 * Checks ITF14. createITF14 normalises its input to 14 digits by padding, cutting and an optional
 * check digit, encodes the digits as interleaved pairs between start and stop patterns, and
 * painterITF14 and painterBearerBar draw the result. Each test encodes on a fresh ITF14 and then
 * inspects getITF14String, moduleString, getBarcodeBufLen or painted pixels. isBlack judges a
 * single pixel against middle grey. Painting depends on a successful encode: without modules,
 * neither painting call marks the image.
 */
#include "ITF14.h"
#include "TestRegistry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// One pair of zeros: bars and spaces both narrow, narrow, wide, wide, narrow.
const char *const kZeroPair = "10101100110010";
// The pair 1 (bars WNNNW) and 2 (spaces NWNNW).
const char *const kOneTwoPair = "11010010101100";

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Grey below 128 counts as black, so the probes do not depend on exact colour values.
bool isBlack(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

class Itf14Test : public QObject
{
    Q_OBJECT

private slots:
    void normalisesToFourteenDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("addCheckDigit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("result");

        // The 13 digits are kept and a computed check digit of 1 is appended.
        QTest::newRow("13 digits with check digit") << "1234567890123" << true << "12345678901231" << 0;
        // Without a check digit, a 0 goes in front to make 14 digits.
        QTest::newRow("13 digits behind a 0") << "1234567890123" << false << "01234567890123" << 0;
        // 123 is padded with zeros to 13 digits before its check digit 6 is appended.
        QTest::newRow("short text padded, then checked") << "123" << true << "00000000001236" << 0;
        QTest::newRow("short text padded, then behind a 0") << "123" << false << "00000000000123" << 0;
        // Only the first 13 digits are kept, so the result matches the 13-digit case above.
        QTest::newRow("20 digits cut to 13") << "12345678901234567890" << true << "12345678901231" << 0;
        // The fourteenth digit 9 is dropped and the check digit is recomputed as 1.
        QTest::newRow("14 digits: check digit recomputed")
            << "12345678901239" << true << "12345678901231" << 0;
        // 0 plus 14 digits makes 15 digits, which is refused, yet getITF14String still returns the
        // 15-digit text.
        QTest::newRow("14 digits behind a 0 are too long")
            << "12345678901234" << false << "012345678901234" << -1;
        // Refused, yet the normalised text with its computed check digit is still stored.
        QTest::newRow("a letter is refused") << "12345A7890123" << true << "12345A78901237" << -1;
    }

    void normalisesToFourteenDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, addCheckDigit);
        QFETCH(QString, expected);
        QFETCH(int, result);
        ITF14 itf;
        QCOMPARE(itf.createITF14(text, addCheckDigit), result);
        QCOMPARE(itf.getITF14String(), expected);
        // 4 start modules, 7 pairs of 14 and 4 stop modules: 4 + 98 + 4 = 106.
        QCOMPARE(itf.getBarcodeBufLen(), result == 0 ? 106 : 0);
    }

    void encodesInterleavedPairsBetweenStartAndStop()
    {
        ITF14 itf;
        QCOMPARE(itf.createITF14("0000000000000", true), 0);
        QCOMPARE(itf.getITF14String(), QStringLiteral("00000000000000"));
        QString zeros = QStringLiteral("1010");
        for (int pair = 0; pair < 7; ++pair)
            zeros += QLatin1String(kZeroPair);
        QCOMPARE(itf.moduleString(), zeros + "1101");

        QCOMPARE(itf.createITF14("1234567890123", true), 0);
        // The first pair is the digits 1 and 2.
        QVERIFY(itf.moduleString().startsWith(QLatin1String("1010") + QLatin1String(kOneTwoPair)));
        QVERIFY(itf.moduleString().endsWith(QLatin1String("1101")));
    }

    void emptyTextKeepsThePreviousSymbol()
    {
        ITF14 itf;
        QCOMPARE(itf.createITF14("1234567890123", true), 0);
        const QString modules = itf.moduleString();
        // Unlike Code 39, a failed encode here keeps both the previous 14-digit text and its
        // modules.
        QCOMPARE(itf.createITF14("", true), -1);
        QCOMPARE(itf.getITF14String(), QStringLiteral("12345678901231"));
        QCOMPARE(itf.moduleString(), modules);
    }

    void paintsEachBarModuleAsABlackRectangle()
    {
        ITF14 itf;
        QCOMPARE(itf.createITF14("1234567890123", true), 0);
        const QString modules = itf.moduleString();
        // 150.3 / 106 is about 1.418 pixels a module, starting at half a pixel.
        const QRectF rect(2.5, 3, 150.3, 20);
        QImage painted = whiteImage(160, 30);
        QPainter painter(&painted);
        itf.painterITF14(&painter, rect);
        painter.end();

        QImage expected = whiteImage(160, 30);
        QPainter reference(&expected);
        const double width = rect.width() / modules.size();
        for (int i = 0; i < modules.size(); ++i) {
            if (modules.at(i) == '1')
                reference.fillRect(QRectF(rect.left() + i * width, rect.top(), width, rect.height()),
                                   Qt::black);
        }
        reference.end();
        QCOMPARE(painted, expected);
    }

    // Probed 2 pixels inside each edge of a 5-pixel bearer and in the middle.
    void bearerBarsFollowTheirKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("topAndBottom");
        QTest::addColumn<bool>("sides");

        // Types 0 and 3 both draw nothing.
        QTest::newRow("0: none") << 0 << false << false;
        QTest::newRow("1: frame") << 1 << true << true;
        QTest::newRow("2: top and bottom") << 2 << true << false;
        QTest::newRow("3: none") << 3 << false << false;
    }

    void bearerBarsFollowTheirKind()
    {
        QFETCH(int, type);
        QFETCH(bool, topAndBottom);
        QFETCH(bool, sides);
        ITF14 itf;
        QCOMPARE(itf.createITF14("1234567890123", true), 0);
        QImage image = whiteImage(120, 60);
        QPainter painter(&image);
        // Bands 5 pixels thick inside the rect: rows 10–15 and 45–50, columns 10–15 and 105–110.
        // The probes below sit inside these bands.
        itf.painterBearerBar(&painter, QRectF(10, 10, 100, 40), 5, type);
        painter.end();
        QCOMPARE(isBlack(image, 60, 12), topAndBottom);
        QCOMPARE(isBlack(image, 60, 47), topAndBottom);
        QCOMPARE(isBlack(image, 12, 30), sides);
        QCOMPARE(isBlack(image, 107, 30), sides);
        // The middle stays white, so painterBearerBar draws no bars itself.
        QVERIFY(!isBlack(image, 60, 30));
        // Rows 8 and 51 lie just outside the rect, so bearers must not spill past it.
        QVERIFY(!isBlack(image, 60, 8));
        QVERIFY(!isBlack(image, 60, 51));
    }

    void noBearerBarsWithoutModules()
    {
        ITF14 itf;
        // The letter makes the encode fail on a fresh object, so no modules exist and both
        // painting calls below must leave the image white.
        QCOMPARE(itf.createITF14("12345A7890123", true), -1);
        QImage image = whiteImage(120, 60);
        QPainter painter(&image);
        itf.painterBearerBar(&painter, QRectF(10, 10, 100, 40), 5, 1);
        itf.painterITF14(&painter, QRectF(10, 10, 100, 40));
        painter.end();
        QCOMPARE(image, whiteImage(120, 60));
    }
};

TESSRA_TEST(Itf14Test)
#include "Itf14Test.moc"
