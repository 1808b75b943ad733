/*
 * Checks VBarcode128 against Code 128 as ISO/IEC 15417 defines it. The static helpers
 * autoCode128String and checkCode128 are tested on their own. createBarcode128 is compared with
 * module strings built by modulesOf from symbol values and check characters computed by hand, and
 * with zint as an independent encoder. Other tests cover failed encodes clearing earlier results,
 * the 4096-module buffer limit, and painterBarcode128 placing each module across the target
 * rectangle pixel for pixel.
 */
#include "TestRegistry.h"
#include "VBarcode128.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <zint.h>

// Lets QList<int> be a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Code 128 symbol patterns of ISO/IEC 15417, values 0 to 106 (106 the stop).
const char *const kPatterns[107] = {
    "11011001100", "11001101100",   "11001100110", "10010011000", "10010001100", "10001001100", "10011001000",
    "10011000100", "10001100100",   "11001001000", "11001000100", "11000100100", "10110011100", "10011011100",
    "10011001110", "10111001100",   "10011101100", "10011100110", "11001110010", "11001011100", "11001001110",
    "11011100100", "11001110100",   "11101101110", "11101001100", "11100101100", "11100100110", "11101100100",
    "11100110100", "11100110010",   "11011011000", "11011000110", "11000110110", "10100011000", "10001011000",
    "10001000110", "10110001000",   "10001101000", "10001100010", "11010001000", "11000101000", "11000100010",
    "10110111000", "10110001110",   "10001101110", "10111011000", "10111000110", "10001110110", "11101110110",
    "11010001110", "11000101110",   "11011101000", "11011100010", "11011101110", "11101011000", "11101000110",
    "11100010110", "11101101000",   "11101100010", "11100011010", "11101111010", "11001000010", "11110001010",
    "10100110000", "10100001100",   "10010110000", "10010000110", "10000101100", "10000100110", "10110010000",
    "10110000100", "10011010000",   "10011000010", "10000110100", "10000110010", "11000010010", "11001010000",
    "11110111010", "11000010100",   "10001111010", "10100111100", "10010111100", "10010011110", "10111100100",
    "10011110100", "10011110010",   "11110100100", "11110010100", "11110010010", "11011011110", "11011110110",
    "11110110110", "10101111000",   "10100011110", "10001011110", "10111101000", "10111100010", "11110101000",
    "11110100010", "10111011110",   "10111101110", "11101011110", "11110101110", "11010000100", "11010010000",
    "11010011100", "1100011101011",
};

// Index of the stop pattern, the only 13-module entry. modulesOf adds it after the values, hence
// the length 11 times the value count plus 13.
constexpr int kStop = 106;

// The modules of a symbol given by its values, start to check character.
QString modulesOf(const QList<int> &values)
{
    // Example: {104, 33, 34, 102} gives 4 * 11 + 13 = 57 modules.
    QString modules;
    for (int value : values)
        modules += QLatin1String(kPatterns[value]);
    return modules + QLatin1String(kPatterns[kStop]);
}

// zint's module row for the same data, as an independent encoder.
QString zintModules(const QByteArray &data, int symbology, int inputMode)
{
    // Reads row 0 of zint's bit buffer, taking bit column & 7 of byte column >> 3 for each column.
    // An encode error leaves the string empty, so the comparison fails instead of reading an empty
    // buffer; warnings below ZINT_ERROR are accepted.
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->input_mode = inputMode;
    QString modules;
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) <
        ZINT_ERROR) {
        for (int column = 0; column < symbol->width; ++column)
            modules += (symbol->encoded_data[0][column >> 3] >> (column & 7)) & 1 ? '1' : '0';
    }
    ZBarcode_Delete(symbol);
    return modules;
}

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class Code128Test : public QObject
{
    Q_OBJECT

private slots:
    void adaptsTextToTheCodeSet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codeSet");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("replaced");

        // The row names pair the code-set numbers: 500 set A, 501 set B, 502 set C, 503 GS1, 20
        // automatic and 7 unknown. replaced counts characters turned into '0'. Example: "12A45" in
        // set C becomes "12045", and the odd length then gains a leading zero, "012045"; only the
        // A counts.
        QTest::newRow("set A turns lower case into 0") << "abc" << 500 << "000" << 3;
        QTest::newRow("set A keeps upper case and digits") << "AbC1" << 500 << "A0C1" << 1;
        QTest::newRow("set C replaces a letter and pads") << "12A45" << 502 << "012045" << 1;
        QTest::newRow("set C keeps an even run of digits") << "1234" << 502 << "1234" << 0;
        QTest::newRow("set C pads an odd length without replacing") << "123" << 502 << "0123" << 0;
        QTest::newRow("GS1 adapts like set C") << "A-1" << 503 << "0001" << 2;
        QTest::newRow("set B keeps the text") << "abc" << 501 << "abc" << 0;
        QTest::newRow("automatic keeps the text") << "ab 12" << 20 << "ab 12" << 0;
        QTest::newRow("unknown code set keeps the text") << "abc" << 7 << "abc" << 0;
        QTest::newRow("empty text stays empty") << "" << 502 << "" << 0;
    }

    void adaptsTextToTheCodeSet()
    {
        QFETCH(QString, text);
        QFETCH(int, codeSet);
        QFETCH(QString, expected);
        QFETCH(int, replaced);
        // Starts at -1 so a call that never writes the count fails the comparison. The second call
        // checks that leaving out the count pointer gives the same text.
        int reported = -1;
        QCOMPARE(VBarcode128::autoCode128String(text, codeSet, &reported), expected);
        QCOMPARE(reported, replaced);
        QCOMPARE(VBarcode128::autoCode128String(text, codeSet), expected);
    }

    void suggestsACodeSetForText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected");

        // In these rows the suggestion is 2 only for an even run of digits, 0 for upper case with
        // digits, and 1 for everything else, including empty text, a space, lower case, a control
        // byte and UTF-8 bytes above 127.
        QTest::newRow("empty") << QByteArray("") << 1;
        QTest::newRow("upper case and digits") << QByteArray("ABC123") << 0;
        QTest::newRow("even digits") << QByteArray("1234") << 2;
        QTest::newRow("odd digits") << QByteArray("12345") << 1;
        QTest::newRow("space") << QByteArray("A B") << 1;
        QTest::newRow("lower case") << QByteArray("ABc") << 1;
        QTest::newRow("control byte") << QByteArray("A\tB") << 1;
        QTest::newRow("byte above 127") << QByteArray("A\xc3\xa9") << 1;
    }

    void suggestsACodeSetForText()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        QCOMPARE(VBarcode128::checkCode128(text.constData()), expected);
    }

    // Symbol values and check characters computed by hand: start value plus
    // each following value times its position, modulo 103.
    void encodesSymbolsWithTheirCheckCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codeSet");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("usedCodeSet");

        // Example: 104 + 33 * 1 + 34 * 2 = 205, and 205 mod 103 = 102.
        QTest::newRow("automatic AB in set B") << "AB" << 20 << QList<int>{104, 33, 34, 102} << 20;
        QTest::newRow("automatic six digits in set C")
            << "123456" << 20 << QList<int>{105, 12, 34, 56, 44} << 20;
        // A switch value counts as a position too: 105 + 12 + 34 * 2 + 100 * 3 + 33 * 4 = 617, and
        // 617 mod 103 = 102.
        QTest::newRow("automatic 1234A: set C then Code B")
            << "1234A" << 20 << QList<int>{105, 12, 34, 100, 33, 102} << 20;
        // Two digits stay in set B: 104 + 33 + 17 * 2 + 18 * 3 + 34 * 4 = 361, and 361 mod 103 =
        // 52.
        QTest::newRow("automatic A12B stays in set B")
            << "A12B" << 20 << QList<int>{104, 33, 17, 18, 34, 52} << 20;
        QTest::newRow("automatic AB1234: Code C after set B")
            << "AB1234" << 20 << QList<int>{104, 33, 34, 99, 12, 34, 102} << 20;
        QTest::newRow("automatic odd digit run ends in set B")
            << "12345" << 20 << QList<int>{105, 12, 34, 100, 21, 54} << 20;
        QTest::newRow("set A letters") << "ABC" << 500 << QList<int>{103, 33, 34, 35, 0} << 500;
        QTest::newRow("set A control character") << "A\tB" << 500 << QList<int>{103, 33, 73, 34, 75} << 500;
        QTest::newRow("set A cannot carry lower case: set B instead")
            << "abc" << 500 << QList<int>{104, 65, 66, 67, 90} << 501;
        QTest::newRow("set B") << "Hi" << 501 << QList<int>{104, 40, 73, 84} << 501;
        QTest::newRow("set C pairs") << "1234" << 502 << QList<int>{105, 12, 34, 82} << 502;
        // usedCodeSet differs from the requested set when the encoder falls back, here to set B
        // because set C cannot hold a lone digit.
        QTest::newRow("set C with a lone digit: set B instead")
            << "123" << 502 << QList<int>{104, 17, 18, 19, 8} << 501;
        QTest::newRow("set C with a letter: set B instead")
            << "12a4" << 502 << QList<int>{104, 17, 18, 65, 20, 20} << 501;
        // FNC1 takes position 1 and shifts the data: 105 + 102 * 1 + 1 * 2 + 12 * 3 = 245, and 245
        // mod 103 = 39.
        QTest::newRow("GS1: FNC1 at position 1") << "0112" << 503 << QList<int>{105, 102, 1, 12, 39} << 503;
        QTest::newRow("unknown code set, upper case: set A")
            << "ABC" << 7 << QList<int>{103, 33, 34, 35, 0} << 500;
        QTest::newRow("unknown code set, even digits: set C")
            << "1234" << 7 << QList<int>{105, 12, 34, 82} << 502;
    }

    void encodesSymbolsWithTheirCheckCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, codeSet);
        QFETCH(QList<int>, values);
        QFETCH(int, usedCodeSet);
        VBarcode128 barcode;
        int used = -1;
        QCOMPARE(barcode.createBarcode128(text, codeSet, &used), 0);
        QCOMPARE(used, usedCodeSet);
        QCOMPARE(barcode.moduleString(), modulesOf(values));
        // values holds the start through the check character, each 11 modules, plus the 13-module
        // stop.
        QCOMPARE(barcode.getBarcodeBufLen(), 11 * values.size() + 13);
    }

    void refusesTextNoCodeSetCarries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codeSet");

        QTest::newRow("empty") << "" << 20;
        QTest::newRow("accented letter, automatic") << QString::fromUtf8("café") << 20;
        QTest::newRow("accented letter, set B") << QString::fromUtf8("café") << 501;
        QTest::newRow("ideographs, set A") << QString::fromUtf8("标签") << 500;
        QTest::newRow("ideographs, GS1") << QString::fromUtf8("标签") << 503;
    }

    void refusesTextNoCodeSetCarries()
    {
        QFETCH(QString, text);
        QFETCH(int, codeSet);
        VBarcode128 barcode;
        // Encodes valid text first, so the failing call must clear the earlier modules rather than
        // keep them.
        QCOMPARE(barcode.createBarcode128("AB", 20), 0);
        int used = -1;
        QCOMPARE(barcode.createBarcode128(text, codeSet, &used), -1);
        // A failed encode reports code set 0 through the pointer, and painting afterwards must
        // leave the image untouched.
        QCOMPARE(used, 0);
        QCOMPARE(barcode.getBarcodeBufLen(), 0);
        QCOMPARE(barcode.moduleString(), QString());

        QImage image = whiteImage(100, 20);
        QPainter painter(&image);
        barcode.painterBarcode128(&painter, QRectF(0, 0, 100, 20));
        painter.end();
        QCOMPARE(image, whiteImage(100, 20));
    }

    // Every symbol pattern, compared with zint's encoder: each printable
    // character alone in set B, each digit pair in set C, each control
    // character in set A; their check characters and GS1's FNC1 cover the rest.
    void symbolPatternsAgreeWithZint()
    {
        // One object is reused for every encode, so each comparison also shows that the previous
        // symbol was replaced. Control characters start at 1, not 0, and the GS1 case gives zint
        // the application identifier in brackets in GS1 mode, while VBarcode128 takes the raw
        // digits in code set 503.
        VBarcode128 barcode;
        for (int c = 32; c < 127; ++c) {
            const QByteArray data(1, char(c));
            QCOMPARE(barcode.createBarcode128(QString::fromLatin1(data), 501), 0);
            QCOMPARE(barcode.moduleString(), zintModules(data, BARCODE_CODE128, DATA_MODE));
        }
        for (int pair = 0; pair < 100; ++pair) {
            const QByteArray data = QByteArray::number(pair).rightJustified(2, '0');
            QCOMPARE(barcode.createBarcode128(QString::fromLatin1(data), 502), 0);
            QCOMPARE(barcode.moduleString(), zintModules(data, BARCODE_CODE128, DATA_MODE));
        }
        for (int c = 1; c < 32; ++c) {
            const QByteArray data(1, char(c));
            QCOMPARE(barcode.createBarcode128(QString::fromLatin1(data), 500), 0);
            QCOMPARE(barcode.moduleString(), zintModules(data, BARCODE_CODE128, DATA_MODE));
        }
        QCOMPARE(barcode.createBarcode128("0112345678901231", 503), 0);
        QCOMPARE(barcode.moduleString(), zintModules("[01]12345678901231", BARCODE_GS1_128, GS1_MODE));
    }

    // The buffer holds 4096 modules: start, 369 data symbols, check and stop
    // make 4094; one symbol more must fail as a whole.
    void failsCleanlyWhenTheSymbolOutgrowsItsBuffer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codeSet");
        QTest::addColumn<int>("modules");

        // 370 characters give 4105 modules, over the 4096 the buffer holds.
        QTest::newRow("369 characters in set B fit") << QString(369, 'A') << 501 << 4094;
        QTest::newRow("370 characters in set B do not") << QString(370, 'A') << 501 << 0;
        QTest::newRow("369 characters in set A fit") << QString(369, 'A') << 500 << 4094;
        QTest::newRow("370 characters in set A do not") << QString(370, 'A') << 500 << 0;
        // 738 digits are 369 pairs, the same 4094 modules as 369 set B characters. Set C skips
        // 739, since an odd count falls back to set B.
        QTest::newRow("738 digits in set C fit") << QString(738, '7') << 502 << 4094;
        QTest::newRow("740 digits in set C do not") << QString(740, '7') << 502 << 0;
        QTest::newRow("738 digits automatic fit") << QString(738, '7') << 20 << 4094;
        // An odd run ends in set B: start, 369 pairs, a switch, the last digit and the check make
        // 373 values, 373 * 11 + 13 = 4116 modules.
        QTest::newRow("739 digits automatic do not") << QString(739, '7') << 20 << 0;
        QTest::newRow("a long text does not") << QString(100000, 'x') << 20 << 0;
    }

    void failsCleanlyWhenTheSymbolOutgrowsItsBuffer()
    {
        QFETCH(QString, text);
        QFETCH(int, codeSet);
        QFETCH(int, modules);
        VBarcode128 barcode;
        // A failing row must also leave the length and the module string at 0, with no partly
        // filled buffer.
        QCOMPARE(barcode.createBarcode128(text, codeSet), modules > 0 ? 0 : -1);
        QCOMPARE(barcode.getBarcodeBufLen(), modules);
        QCOMPARE(barcode.moduleString().size(), modules);
    }

    void encodingAgainReplacesTheModules()
    {
        VBarcode128 barcode;
        QCOMPARE(barcode.createBarcode128("Tessra label 2024", 20), 0);
        QCOMPARE(barcode.createBarcode128("AB", 20), 0);
        // Only the second symbol's modules remain, the same values as the automatic "AB" row
        // above.
        QCOMPARE(barcode.moduleString(), modulesOf({104, 33, 34, 102}));
    }

    // Module i fills (left + i x width / count, top, width / count, height).
    void paintsEachBarModuleAcrossTheRectangle_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("antialiased");

        // The twelve digits encode to 101 modules, so a width of 202 gives exactly 2 units per
        // module.
        QTest::newRow("2 units a module") << QRectF(10, 5, 202, 30) << false;
        QTest::newRow("fractional module width") << QRectF(3.3, 2.5, 157.7, 20.25) << false;
        QTest::newRow("fractional, antialiased") << QRectF(3.3, 2.5, 157.7, 20.25) << true;
    }

    void paintsEachBarModuleAcrossTheRectangle()
    {
        QFETCH(QRectF, rect);
        QFETCH(bool, antialiased);
        VBarcode128 barcode;
        QCOMPARE(barcode.createBarcode128("123456789012", 20), 0);
        QCOMPARE(barcode.getBarcodeBufLen(), 101);
        const QString modules = barcode.moduleString();

        QImage painted = whiteImage(240, 40);
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        barcode.painterBarcode128(&painter, rect);
        painter.end();

        // The reference paints the same rectangles with the same antialiasing, so the
        // pixel-for-pixel comparison holds only if painterBarcode128 uses the same geometry.
        QImage expected = whiteImage(240, 40);
        QPainter reference(&expected);
        reference.setRenderHint(QPainter::Antialiasing, antialiased);
        const double width = rect.width() / modules.size();
        for (int i = 0; i < modules.size(); ++i) {
            if (modules.at(i) == '1')
                reference.fillRect(QRectF(rect.left() + i * width, rect.top(), width, rect.height()),
                                   Qt::black);
        }
        reference.end();
        QCOMPARE(painted, expected);
    }

    void barsAreTwoPixelsAModuleOnTwiceTheModuleCount()
    {
        VBarcode128 barcode;
        QCOMPARE(barcode.createBarcode128("123456789012", 20), 0);
        const QString modules = barcode.moduleString();
        // 101 modules at 2 pixels each, with 10 white pixels on both sides, sampled along the
        // middle row.
        QImage image = whiteImage(2 * modules.size() + 20, 10);
        QPainter painter(&image);
        barcode.painterBarcode128(&painter, QRectF(10, 0, 2 * modules.size(), 10));
        painter.end();
        for (int x = 0; x < image.width(); ++x) {
            const int module = (x - 10) / 2;
            // The x >= 10 test matters because integer division truncates toward zero: x = 9 would
            // otherwise give module 0.
            const bool bar = x >= 10 && module < modules.size() && modules.at(module) == '1';
            QCOMPARE(qGray(image.pixel(x, 5)) < 128, bar);
        }
    }

    void linePainterDrawsOneLinePerBarModule()
    {
        VBarcode128 barcode;
        QCOMPARE(barcode.createBarcode128("AB", 501), 0);
        const QString modules = barcode.moduleString();
        QImage image = whiteImage(3 * modules.size() + 40, 60);
        QPainter painter(&image);
        // With the extra argument 3, the test expects module i to be dark at x = 15 + 3 * i,
        // starting 10 units inside the rectangle.
        barcode.painterBarcode128(&painter, QRectF(5, 5, image.width() - 10, 50), 3);
        painter.end();
        for (int i = 0; i < modules.size(); ++i) {
            const int x = 5 + 10 + 3 * i;
            QCOMPARE(qGray(image.pixel(x, 30)) < 128, modules.at(i) == '1');
        }
        // The point 5 units below the rectangle's top, in the first module's column, must stay
        // white, so the lines start below the top edge.
        QCOMPARE(qGray(image.pixel(5 + 10, 5 + 5)), 255);
    }

    void paintsNothingWithoutAPainterOrText()
    {
        VBarcode128 barcode;
        // A null painter must be ignored, and an object that has never encoded must paint nothing.
        barcode.painterBarcode128(nullptr, QRectF(0, 0, 10, 10));
        QImage image = whiteImage(50, 10);
        QPainter painter(&image);
        barcode.painterBarcode128(&painter, QRectF(0, 0, 50, 10));
        painter.end();
        QCOMPARE(image, whiteImage(50, 10));
    }
};

TESSRA_TEST(Code128Test)
#include "Code128Test.moc"
