/*
 * Checks VBarcode39 against module strings built by hand. Each case encodes a text with
 * createBarcode39, then compares the count of skipped characters it reports, moduleString and
 * getBarcodeBufLen. concat joins the 13-module patterns, and whiteImage gives blank canvases so
 * that painterBarcode39 can be compared pixel for pixel with a reference painted one dark module
 * at a time. Further tests check that a failing encode clears the previous symbol, that encoding
 * again replaces the modules, and that painting leaves the caller's pen and brush as they were.
 */
#include "TestRegistry.h"
#include "VBarcode39.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Code 39 characters with narrow elements as one module, wide as two, and the
// one-module gap after each.
const char *const kStar = "1001011011010";
const char *const kA = "1101010010110";
const char *const kB = "1011010010110";
const char *const kC = "1101101001010";
const char *const kZero = "1010011011010";
const char *const kSpace = "1001101011010";

QString concat(std::initializer_list<const char *> parts)
{
    QString modules;
    for (const char *part : parts)
        modules += QLatin1String(part);
    return modules;
}

// RGB32 filled white, so any dark pixel comes from painting, and two calls give equal images for
// QCOMPARE.
QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class Code39Test : public QObject
{
    Q_OBJECT

private slots:
    void encodesBetweenStartAndStop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<int>("skipped");

        QTest::newRow("ABC") << "ABC" << concat({kStar, kA, kB, kC, kStar}) << 0;
        QTest::newRow("digit 0") << "0" << concat({kStar, kZero, kStar}) << 0;
        QTest::newRow("space is a character") << "A B" << concat({kStar, kA, kSpace, kB, kStar}) << 0;
        // Only B is encoded and the two lower-case letters are counted as skipped; the call still
        // returns 0 because one encodable character remains.
        QTest::newRow("lower case is left out and counted") << "aBc" << concat({kStar, kB, kStar}) << 2;
        // An empty text succeeds with no modules at all, not even the start and stop stars.
        QTest::newRow("empty text gives no modules") << "" << QString() << 0;
    }

    void encodesBetweenStartAndStop()
    {
        QFETCH(QString, text);
        QFETCH(QString, modules);
        QFETCH(int, skipped);
        VBarcode39 barcode;
        // Starts at -1 so that a call which never writes the count fails the next comparison.
        int reported = -1;
        QCOMPARE(barcode.createBarcode39(text, &reported), 0);
        QCOMPARE(reported, skipped);
        QCOMPARE(barcode.moduleString(), modules);
        QCOMPARE(barcode.getBarcodeBufLen(), modules.size());
    }

    void everyCharacterTakesThirteenModules()
    {
        VBarcode39 barcode;
        const QString all = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
        QCOMPARE(barcode.createBarcode39(all), 0);
        // All 43 characters plus the two stars, each 13 modules wide: 13 * 43 + 26 = 585.
        QCOMPARE(barcode.getBarcodeBufLen(), 13 * all.size() + 26);
        // Each pattern has five bars and four spaces, three of the nine wide,
        // then the gap: 12 + 1 modules.
        const QString modules = barcode.moduleString();
        // all.size() + 2 also walks the start and stop stars.
        for (int c = 0; c < all.size() + 2; ++c) {
            const QString pattern = modules.mid(13 * c, 13);
            QVERIFY(pattern.startsWith('1'));
            QVERIFY(pattern.endsWith("10"));
            // Runs of ones are the five bars; runs of zeros are the four spaces plus the trailing
            // gap, which also makes five.
            QCOMPARE(pattern.split('0', Qt::SkipEmptyParts).size(), 5);
            QCOMPARE(pattern.split('1', Qt::SkipEmptyParts).size(), 5);
        }
    }

    // A text without a single Code 39 character is a failure, not a symbol of
    // start and stop alone that reads as nothing.
    void refusesTextWithNoEncodableCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("skipped");
        QTest::newRow("lower case") << "abc" << 3;
        QTest::newRow("ideographs") << QString::fromUtf8("标签") << 2;
        QTest::newRow("underscore") << "_" << 1;
    }

    void refusesTextWithNoEncodableCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, skipped);
        VBarcode39 barcode;
        // A successful encode first, so that the failing call must clear an existing symbol rather
        // than find an empty one.
        QCOMPARE(barcode.createBarcode39("AB"), 0);
        int reported = -1;
        // The call fails with -1 but still reports how many characters it skipped.
        QCOMPARE(barcode.createBarcode39(text, &reported), -1);
        QCOMPARE(reported, skipped);
        QCOMPARE(barcode.getBarcodeBufLen(), 0);

        QImage image = whiteImage(100, 20);
        QPainter painter(&image);
        barcode.painterBarcode39(&painter, QRectF(0, 0, 100, 20));
        painter.end();
        // With no modules left, painting must leave every pixel white.
        QCOMPARE(image, whiteImage(100, 20));
    }

    void encodingAgainReplacesTheModules()
    {
        VBarcode39 barcode;
        QCOMPARE(barcode.getBarcodeBufLen(), 0);
        QCOMPARE(barcode.createBarcode39("ABC"), 0);
        QCOMPARE(barcode.createBarcode39("0"), 0);
        QCOMPARE(barcode.moduleString(), concat({kStar, kZero, kStar}));
        // An empty text succeeds and empties the buffer, unlike the refused texts above, which
        // return -1.
        QCOMPARE(barcode.createBarcode39(""), 0);
        QCOMPARE(barcode.getBarcodeBufLen(), 0);
    }

    void paintsEachBarModuleAsABlackRectangle_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("antialiased");
        // ABC is 5 patterns of 13, so 65 modules, and 2 * 65 pixels gives exactly 2 pixels a
        // module.
        QTest::newRow("whole pixels") << QRectF(4, 4, 2 * 65, 20) << false;
        // 97.3 / 65 is about 1.497 pixels a module, so bar edges fall inside pixels.
        QTest::newRow("fractional") << QRectF(1.7, 3.25, 97.3, 15.5) << false;
        QTest::newRow("fractional, antialiased") << QRectF(1.7, 3.25, 97.3, 15.5) << true;
    }

    void paintsEachBarModuleAsABlackRectangle()
    {
        QFETCH(QRectF, rect);
        QFETCH(bool, antialiased);
        VBarcode39 barcode;
        QCOMPARE(barcode.createBarcode39("ABC"), 0);
        const QString modules = barcode.moduleString();

        QImage painted = whiteImage(140, 30);
        QPainter painter(&painted);
        // Both painters get the same hint, so the reference is rasterised under the same rules.
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        // A wide red pen and a green brush would show up in the pixels if painterBarcode39 drew
        // its bars with them.
        painter.setPen(QPen(Qt::red, 3));
        painter.setBrush(Qt::green);
        barcode.painterBarcode39(&painter, rect);
        // The caller's pen and brush are left as they were.
        QCOMPARE(painter.pen().color(), QColor(Qt::red));
        QCOMPARE(painter.brush().color(), QColor(Qt::green));
        painter.end();

        QImage expected = whiteImage(140, 30);
        QPainter reference(&expected);
        reference.setRenderHint(QPainter::Antialiasing, antialiased);
        // Each module gets an equal share of the rect's width, with no rounding to whole pixels.
        const double width = rect.width() / modules.size();
        for (int i = 0; i < modules.size(); ++i) {
            if (modules.at(i) == '1')
                reference.fillRect(QRectF(rect.left() + i * width, rect.top(), width, rect.height()),
                                   Qt::black);
        }
        reference.end();
        QCOMPARE(painted, expected);
    }
};

TESSRA_TEST(Code39Test)
#include "Code39Test.moc"
