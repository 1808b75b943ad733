/*
 * Exercises the QR code encoder through the Encoded holder, which encodes UTF-8 bytes with a
 * version, level and mode and frees the result through the same encoder on destruction. Read-back
 * cases render the symbol with ModuleImages and decode it twice: with the external BarcodeScanner,
 * and with MatrixCodeReader, which also reports the error-correction level. Structural cases
 * inspect version, width and the data bytes directly. The failure cases pin down which failure()
 * value each rejected call leaves, and that a later success resets it.
 */
#include "BarcodeScanner.h"
#include "MatrixCodeReader.h"
#include "ModuleImages.h"
#include "TestRegistry.h"
#include "VQRCode.h"

#include <QtTest>
#include <memory>

namespace {

// One encoder and the result it made, handed back on destruction.
struct Encoded
{
    VQRCode encoder;
    // Null when the encoder rejects the input; the destructor then passes null to freeQRCode.
    QRcode *code = nullptr;

    // Mode 2 is what every call uses unless it names a mode.
    Encoded(const QByteArray &text, int version, int level, int mode = 2)
        : code(encoder.createQRCode(text.constData(), version, level, mode))
    {
    }
    ~Encoded() { encoder.freeQRCode(code); }
    Encoded(const Encoded &) = delete;
    Encoded &operator=(const Encoded &) = delete;
};

// Indexed by level 0 to 3 to name the level that MatrixCodeReader must report.
const char *const kLevelNames[] = {"L", "M", "Q", "H"};

} // namespace

class QRCodeEncoderTest : public QObject
{
    Q_OBJECT

private slots:
    void symbolsReadBackToTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("mode");
        // Version 0 lets the encoder pick the version, as the rows named automatic show.
        QTest::newRow("digits, automatic, L") << "12345678" << 0 << 0 << 2;
        QTest::newRow("ascii, automatic, M") << "Tessra label 42: https://example.com/a?b=c" << 0 << 1 << 2;
        QTest::newRow("ascii, automatic, Q") << "Lot A-17 / 2026" << 0 << 2 << 2;
        QTest::newRow("ascii, automatic, H") << "Lot A-17 / 2026" << 0 << 3 << 2;
        QTest::newRow("chinese, automatic, Q")
            << QString::fromUtf8("中文条码测试：批号 20261216") << 0 << 2 << 2;
        QTest::newRow("chinese, version 6, H") << QString::fromUtf8("产品名称：热敏标签") << 6 << 3 << 2;
        QTest::newRow("digits, version 1, M") << "12345678" << 1 << 1 << 2;
        QTest::newRow("ascii, version 10, L") << "A fixed larger symbol" << 10 << 0 << 2;
        // The three mode rows pick text each mode can hold: digits only, the upper-case and symbol
        // set, and Japanese.
        QTest::newRow("numeric mode") << "0123456789" << 0 << 1 << 0;
        QTest::newRow("alphanumeric mode") << "ABC-123 $%*+./:" << 0 << 1 << 1;
        QTest::newRow("kanji mode") << QString::fromUtf8("日本語のラベル") << 0 << 1 << 3;
    }

    void symbolsReadBackToTheirText()
    {
        QFETCH(QString, text);
        QFETCH(int, version);
        QFETCH(int, level);
        QFETCH(int, mode);
        // The scan needs an external program; without it the row is skipped rather than failed.
        if (!BarcodeScanner::available())
            QSKIP("zbarimg is not installed");
        // The encoder gets UTF-8 bytes, yet both readers must return the original QString, so the
        // non-Latin rows test the byte round trip too.
        const Encoded result(text.toUtf8(), version, level, mode);
        QVERIFY(result.code);
        QCOMPARE(result.encoder.failure(), VQRCode::NoFailure);
        const QImage image = ModuleImages::fromQRcode(*result.code);
        QString error;
        QCOMPARE(BarcodeScanner::scan(image, &error), text);
        // The level asked for is the level in the symbol.
        const MatrixCodeReader::Reading reading = MatrixCodeReader::read(image, MatrixCodeReader::QRCode);
        QVERIFY(reading.found);
        QCOMPARE(reading.text, text);
        QCOMPARE(reading.errorCorrection, QString::fromLatin1(kLevelNames[level]));
    }

    void fixedVersionsHaveTheirSize_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("7") << 7;
        QTest::newRow("40") << 40;
    }

    void fixedVersionsHaveTheirSize()
    {
        QFETCH(int, version);
        const Encoded result("12345678", version, 2);
        QVERIFY(result.code);
        QCOMPARE(result.code->version, version);
        // Width grows by four modules a version from 21 at version 1: version 2 is 25, 7 is 45 and
        // 40 is 177.
        QCOMPARE(result.code->width, 17 + 4 * version);
    }

    void versionOneIsTwentyOneModulesWithItsFinderPatterns()
    {
        const Encoded result("12345678", 1, 1);
        QVERIFY(result.code);
        QCOMPARE(result.code->width, 21);
        // Only bit 0 of each data byte marks a dark module; the matrix is row-major with 21 bytes
        // a row.
        const auto dark = [&](int row, int column) { return result.code->data[row * 21 + column] & 1; };
        // A finder pattern: dark ring, light ring, dark 3 x 3 centre; then the
        // light separator.
        for (int i = 0; i < 7; ++i) {
            // The outer ring of the top-left finder, then the top edge of the top-right finder and
            // the left edge of the bottom-left one.
            QVERIFY(dark(0, i) && dark(6, i) && dark(i, 0) && dark(i, 6));
            QVERIFY(dark(0, 20 - i) && dark(20 - i, 0));
        }
        // Rows and columns 1 and 5 form the light ring around the 3 x 3 centre.
        for (int i = 1; i < 6; ++i)
            QVERIFY(!dark(1, i) && !dark(5, i) && !dark(i, 1) && !dark(i, 5));
        // Row 7 and column 7, across columns or rows 0 to 7, are the separator between the finder
        // and the data.
        for (int i = 0; i < 8; ++i)
            QVERIFY(!dark(7, i) && !dark(i, 7));
        QVERIFY(dark(3, 3));
        // Only bit 0 carries meaning.
        for (int i = 0; i < 21 * 21; ++i)
            QVERIFY(result.code->data[i] <= 1);
    }

    void automaticVersionIsTheSmallestThatHoldsTheText()
    {
        const QByteArray text = "Tessra label 42: https://example.com/a?b=c";
        const Encoded automatic(text, 0, 2);
        QVERIFY(automatic.code);
        const int version = automatic.code->version;
        // Needs at least version 2 so that version - 1 is still a valid fixed version to try.
        QVERIFY(version > 1);
        const Encoded smaller(text, version - 1, 2);
        QVERIFY(!smaller.code);
        QCOMPARE(smaller.encoder.failure(), VQRCode::DoesNotFit);
        const Encoded same(text, version, 2);
        QVERIFY(same.code);

        // Eight digits fit version 1, so the automatic choice gives its 21-module width.
        const Encoded shortText("12345678", 0, 2);
        QVERIFY(shortText.code);
        QCOMPARE(shortText.code->width, 21);
    }

    void aStrongerLevelHoldsLessInTheSameVersion()
    {
        const QByteArray digits = "12345678901234567890";
        const Encoded low(digits, 1, 0);
        QVERIFY(low.code);
        // Twenty digits fit version 1 at level 0 but not at level 3; the automatic version at
        // level 3 must therefore go above 1.
        const Encoded high(digits, 1, 3);
        QVERIFY(!high.code);
        QCOMPARE(high.encoder.failure(), VQRCode::DoesNotFit);
        const Encoded highAutomatic(digits, 0, 3);
        QVERIFY(highAutomatic.code);
        QVERIFY(highAutomatic.code->version > 1);
    }

    void aSuccessClearsTheLastFailure()
    {
        VQRCode encoder;
        // 200 bytes cannot fit version 1 at level 0, so this call leaves DoesNotFit.
        QVERIFY(!encoder.createQRCode(QByteArray(200, 'x').constData(), 1, 0, 2));
        QCOMPARE(encoder.failure(), VQRCode::DoesNotFit);
        QRcode *code = encoder.createQRCode("x", 1, 0, 2);
        QVERIFY(code);
        // failure() reflects only the latest call; a success resets it.
        QCOMPARE(encoder.failure(), VQRCode::NoFailure);
        encoder.freeQRCode(code);
    }

    void argumentsOutOfRangeGiveNoSymbol_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("mode");
        // Each row moves exactly one argument one step past the range the other tests accept:
        // version 0 to 40, level 0 to 3, mode 0 to 3.
        QTest::newRow("version -1") << -1 << 0 << 2;
        QTest::newRow("version 41") << 41 << 0 << 2;
        QTest::newRow("level -1") << 0 << -1 << 2;
        QTest::newRow("level 4") << 0 << 4 << 2;
        QTest::newRow("mode -1") << 0 << 0 << -1;
        QTest::newRow("mode 4") << 0 << 0 << 4;
    }

    void argumentsOutOfRangeGiveNoSymbol()
    {
        QFETCH(int, version);
        QFETCH(int, level);
        QFETCH(int, mode);
        const Encoded result("12345678", version, level, mode);
        QVERIFY(!result.code);
        QCOMPARE(result.encoder.failure(), VQRCode::InvalidArgument);
    }

    void noTextGivesNoSymbol()
    {
        VQRCode encoder;
        // A null pointer is rejected as an argument, but an empty string passes the argument
        // checks and fails only in encoding.
        QVERIFY(!encoder.createQRCode(nullptr, 0, 0, 2));
        QCOMPARE(encoder.failure(), VQRCode::InvalidArgument);
        QVERIFY(!encoder.createQRCode("", 0, 0, 2));
        QCOMPARE(encoder.failure(), VQRCode::EncodingFailed);
        // freeQRCode must accept null, as the Encoded destructor does whenever creation failed.
        encoder.freeQRCode(nullptr);
    }
};

TESSRA_TEST(QRCodeEncoderTest)
#include "QRCodeEncoderTest.moc"
