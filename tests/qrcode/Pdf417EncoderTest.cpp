/*
 * Checks the PDF417 encoder from text to packed row bits. Each case builds a symbol through the
 * Encoded holder, which creates it in its constructor and hands it back to the same encoder when
 * it goes out of scope. A case then either decodes the symbol from a module image or inspects the
 * row bytes directly. The row checks depend on three things: each row is bitColumns / 8 + 1 bytes,
 * dark modules are 0 bits, and each symbol row appears three times in codeRows. The failure cases
 * check that no param comes back and which failure the encoder records.
 */
#include "MatrixCodeReader.h"
#include "ModuleImages.h"
#include "TestRegistry.h"
#include "VPdf417.h"

#include <QtTest>

namespace {

struct Encoded
{
    VPdf417 encoder;
    // Null when creation fails; the destructor still passes it to destroyPdf417.
    _pdf417param *param = nullptr;

    explicit Encoded(const QString &text) : param(encoder.createPdf417(text)) {}
    ~Encoded() { encoder.destroyPdf417(param); }
    // A copy would hand the same param to destroyPdf417 twice.
    Encoded(const Encoded &) = delete;
    Encoded &operator=(const Encoded &) = delete;
};

QByteArray rowBytes(const _pdf417param &param, int row)
{
    // Always one byte more than the whole bytes of bitColumns: 69 columns give 9 bytes, and 72
    // columns give 10. The spare bits at the end of each row are padding.
    const int stride = param.bitColumns / 8 + 1;
    return QByteArray(reinterpret_cast<const char *>(param.outBits) + row * stride, stride);
}

} // namespace

class Pdf417EncoderTest : public QObject
{
    Q_OBJECT

private slots:
    void symbolsReadBackToTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << "12345678";
        QTest::newRow("ascii") << "Tessra PDF417 sample, lot A-17 / 2026-12-16";
        QTest::newRow("latin-1") << QString::fromUtf8("Größe: 12 × 7 cm");
        QTest::newRow("chinese") << QString::fromUtf8("中文条码测试：批号 20261216");
        QTest::newRow("long") << QString(300, QLatin1Char('7')) + QStringLiteral("end");
    }

    void symbolsReadBackToTheirText()
    {
        QFETCH(QString, text);
        const Encoded result(text);
        QVERIFY(result.param);
        QCOMPARE(result.encoder.failure(), VPdf417::NoFailure);
        const MatrixCodeReader::Reading reading =
            MatrixCodeReader::read(ModuleImages::fromPdf417(*result.param), MatrixCodeReader::Pdf417);
        QVERIFY(reading.found);
        QCOMPARE(reading.text, text);
    }

    void rowsStartOnABytePaddedWithLightBits()
    {
        const Encoded result(QStringLiteral("12345678"));
        QVERIFY(result.param);
        const _pdf417param &param = *result.param;
        const int stride = param.bitColumns / 8 + 1;
        QCOMPARE(param.lenBits, stride * param.codeRows);
        const int padding = stride * 8 - param.bitColumns;
        QVERIFY(padding >= 1);
        // With 69 columns the stride is 9, padding is 72 - 69 = 3 and the mask is 0b111 over the
        // last byte's low bits. A multiple of 8 columns gives padding 8 and a mask of 0xff.
        const unsigned char paddingMask = (1u << padding) - 1;
        for (int row = 0; row < param.codeRows; ++row) {
            const QByteArray bytes = rowBytes(param, row);
            // The start pattern 11111111 01010100 0 in bars: 0 bits are dark.
            QCOMPARE(quint8(bytes.at(0)), quint8(0x00));
            // 0xab is 10101011, which is 01010100 with dark and light swapped, since dark modules
            // are 0 bits.
            QCOMPARE(quint8(bytes.at(1)), quint8(0xab));
            // Padding bits must be 1, that is light, so a painter that reads past bitColumns draws
            // nothing there.
            QCOMPARE(quint8(bytes.at(stride - 1)) & paddingMask, paddingMask);
            // The stop pattern ends in a dark module.
            QVERIFY(ModuleImages::pdf417Dark(param, row, param.bitColumns - 1));
        }
    }

    void eachRowIsThreeModulesTall()
    {
        const Encoded result(QStringLiteral("Tessra PDF417 sample"));
        QVERIFY(result.param);
        const _pdf417param &param = *result.param;
        QVERIFY(param.symbolRows >= 3);
        QCOMPARE(param.codeRows, 3 * param.symbolRows);
        // Each symbol row appears as three identical bit rows, so only every third row starts a
        // new one.
        for (int row = 0; row < param.codeRows; row += 3) {
            QCOMPARE(rowBytes(param, row + 1), rowBytes(param, row));
            QCOMPARE(rowBytes(param, row + 2), rowBytes(param, row));
        }
        // Rows 0 and 3 belong to different symbol rows; without this check, a symbol whose rows
        // were all alike would pass.
        QVERIFY(rowBytes(param, 0) != rowBytes(param, 3));
    }

    void textBeyondTheSymbolsCapacityGivesNoSymbol()
    {
        const Encoded result(QString(4000, QLatin1Char('A')));
        QVERIFY(!result.param);
        QCOMPARE(result.encoder.failure(), VPdf417::DoesNotFit);
    }

    void emptyTextGivesNoSymbol()
    {
        Encoded result{QString()};
        QVERIFY(!result.param);
        QCOMPARE(result.encoder.failure(), VPdf417::EncodingFailed);
        // The destructor passes the null param to destroyPdf417 once more.
        result.encoder.destroyPdf417(nullptr);
    }
};

TESSRA_TEST(Pdf417EncoderTest)
#include "Pdf417EncoderTest.moc"
