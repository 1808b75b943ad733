/*
 * Checks that what a QRCodeItem prints decodes back to its content. Items are built with addQRCode
 * on a fresh LabelFixture per test and painted for print at printer dots. The external
 * BarcodeScanner and MatrixCodeReader read them back, and the latter also reports the QR
 * error-correction level. Further cases check the exact ink bounds of a version 1 symbol, that the
 * paper's 1-bit download picture carries readable QR and PDF417 codes, and that Data Matrix and
 * Han Xin pictures stretch to the item's size instead of whole modules.
 */
#include "BarcodeScanner.h"
#include "MatrixCodeReader.h"
#include "QRCodeFixture.h"
#include "TestRegistry.h"

#include <QTest>
#include <memory>

namespace {

// The dark pixels' bounding box.
QRect inkBounds(const QImage &image)
{
    // Starts as a null QRect and grows by each dark pixel's 1 x 1 rectangle; a picture with no
    // dark pixel gives a null rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// What the item prints is what a scanner reads.
class QRCodeReadBackTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_label;

private slots:
    void init() { m_label = std::make_unique<LabelFixture>(); }
    void cleanup() { m_label.reset(); }

    void printedQRCodesReadBackToTheirContent_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("dotsPerMM");
        QTest::addColumn<QString>("levelName");
        // levelName is the letter the reader must report for level 0 to 3; version 0 is automatic.
        QTest::newRow("ascii, L, automatic") << QStringList{"12345678"} << 0 << 0 << 8 << "L";
        // Segments are joined before encoding, so the scan must equal their concatenation.
        QTest::newRow("ascii segments, M, automatic")
            << QStringList{"Lot ", "A-17", " / 2026"} << 1 << 0 << 8 << "M";
        QTest::newRow("ascii, Q, version 1") << QStringList{"12345678"} << 2 << 1 << 8 << "Q";
        QTest::newRow("ascii, H, version 4")
            << QStringList{"https://example.com/label?id=42"} << 3 << 4 << 12 << "H";
        QTest::newRow("chinese, Q, automatic")
            << QStringList{QString::fromUtf8("中文条码测试："), "20261216"} << 2 << 0 << 8 << "Q";
        QTest::newRow("chinese, H, version 7")
            << QStringList{QString::fromUtf8("产品名称：热敏标签")} << 3 << 7 << 12 << "H";
    }

    void printedQRCodesReadBackToTheirContent()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, level);
        QFETCH(int, version);
        QFETCH(int, dotsPerMM);
        QFETCH(QString, levelName);
        if (!BarcodeScanner::available())
            QSKIP("zbarimg is not installed");
        // Rows at 12 dots a mm pair with a 300 dpi printer and the rest with 203 dpi; 0.33858 * 12
        // is about 4.06 dots, and 0.50038 * 8 is about 4.00.
        const bool fine = dotsPerMM == 12;
        m_label->paper()->setPrinterDpi(fine ? 300 : 203);
        // Four dots a module at either resolution.
        QRCodeItem *item =
            addQRCode(*m_label, QRCodeItem::kQRCode, texts, fine ? "0.33858" : "0.50038", level, version);
        QVERIFY(item->isContentValid());
        // A fixed version must give exactly 17 + 4 * version modules: 4 gives 33, and 7 gives 45.
        if (version > 0)
            QCOMPARE(item->symbolModules().width(), 17 + 4 * version);
        const QImage image = paintForPrint(item, dotsPerMM);
        QString error;
        // The scanner must return the joined text; error collects its message and is not checked.
        QCOMPARE(BarcodeScanner::scan(image, &error), texts.join(QString()));
        const MatrixCodeReader::Reading reading = MatrixCodeReader::read(image, MatrixCodeReader::QRCode);
        QVERIFY(reading.found);
        QCOMPARE(reading.errorCorrection, levelName);
    }

    void aVersionOneQRCodeIsTwentyOneModules()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"12345678"}, "0.50038", 1, 1);
        QCOMPARE(item->symbolModules(), QSize(21, 21));
        // 21 modules of 0.50038 mm in scene pixels at the fixture's resolution.
        QCOMPARE(item->w(), 21 * UnitConversion::mmToPixel(0.50038, LabelFixture::kDpi));
        // At 8 dots a mm each module is 4 dots: the symbol is 84 dots across.
        const QRect ink = inkBounds(paintForPrint(item, 8, 10));
        // Ink starts at the 10-dot margin and spans exactly 21 * 4 dots, so no dark pixel falls
        // outside the module grid.
        QCOMPARE(ink, QRect(10, 10, 84, 84));
    }

    void printedPdf417AndDataMatrixReadBackToTheirContent_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("density");
        QTest::addColumn<int>("format");
        // PDF417 rows give a module size; Data Matrix rows pass none and keep the item's given
        // size.
        QTest::newRow("PDF417 digits") << 55 << "12345678"
                                       << "0.37541" << int(MatrixCodeReader::Pdf417);
        QTest::newRow("PDF417 ascii") << 55 << "Tessra PDF417, lot A-17 / 2026-12-16"
                                      << "0.25019" << int(MatrixCodeReader::Pdf417);
        QTest::newRow("PDF417 chinese") << 55 << QString::fromUtf8("中文条码测试：批号 20261216") << "0.37541"
                                        << int(MatrixCodeReader::Pdf417);
        QTest::newRow("Data Matrix digits")
            << 71 << "12345678" << QString() << int(MatrixCodeReader::DataMatrix);
        QTest::newRow("Data Matrix ascii")
            << 71 << "Tessra Data Matrix 42" << QString() << int(MatrixCodeReader::DataMatrix);
        QTest::newRow("Data Matrix chinese")
            << 71 << QString::fromUtf8("中文条码") << QString() << int(MatrixCodeReader::DataMatrix);
    }

    void printedPdf417AndDataMatrixReadBackToTheirContent()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, density);
        QFETCH(int, format);
        QRCodeItem *item = addQRCode(*m_label, type, {text}, density);
        QVERIFY(item->isContentValid());
        const MatrixCodeReader::Reading reading =
            MatrixCodeReader::read(paintForPrint(item, 8), MatrixCodeReader::Format(format));
        QVERIFY(reading.found);
        QCOMPARE(reading.text, text);
    }

    void theLabelsPrinterBitmapCarriesReadableCodes()
    {
        if (!BarcodeScanner::available())
            QSKIP("zbarimg is not installed");
        // A wider paper leaves room for the QR code at the fixture's position and the PDF417 moved
        // to 20, 16 mm.
        m_label->paper()->setW(60);
        const QString qrText = QString::fromUtf8("标签 QR 42");
        addQRCode(*m_label, QRCodeItem::kQRCode, {qrText}, "0.50038");
        QRCodeItem *pdf417 = addQRCode(*m_label, QRCodeItem::kPdf417, {"PDF417 on the label"}, "0.25019");
        pdf417->setPos(LabelFixture::px(20), LabelFixture::px(16));
        // The 1-bit picture command printers receive.
        const QImage bitmap = m_label->paper()->getDownloadImage(8);
        QCOMPARE(bitmap.format(), QImage::Format_Mono);
        QString error;
        // Both codes share one picture: the scanner must find the QR text, and the PDF417 reader
        // the other text.
        QCOMPARE(BarcodeScanner::scan(bitmap, &error), qrText);
        const MatrixCodeReader::Reading reading = MatrixCodeReader::read(bitmap, MatrixCodeReader::Pdf417);
        QVERIFY(reading.found);
        QCOMPARE(reading.text, QStringLiteral("PDF417 on the label"));
    }

    void zintSymbolsStretchIntoTheItemsSize_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("Data Matrix") << 71;
        QTest::newRow("Han Xin") << 116;
    }

    void zintSymbolsStretchIntoTheItemsSize()
    {
        QFETCH(int, type);
        // No module size is given, so the item keeps addQRCode's 12 by 12 mm.
        QRCodeItem *item = addQRCode(*m_label, type, {"12345678"});
        QVERIFY(item->isContentValid());
        QVERIFY(!item->zintImage().isNull());
        // No module size of their own: the item keeps the size it was given.
        QVERIFY(item->symbolModules().isEmpty());
        QCOMPARE(item->w(), LabelFixture::px(12));
        QCOMPARE(item->h(), LabelFixture::px(12));
        // Only the width changes, to 20 mm; the height stays 12 mm and no whole-module rounding
        // applies.
        item->setW(LabelFixture::px(20));
        QCOMPARE(item->w(), LabelFixture::px(20));
        // The picture fills the target corner to corner: its finder corners are dark.
        const QImage image = paintForPrint(item, 8, 10);
        const QRect ink = inkBounds(image);
        // At 8 dots a mm and a margin of 10, the 20 by 12 mm item spans 160 by 96 dots. The ink
        // must start and end within one dot of those edges, so the symbol is stretched unevenly.
        QVERIFY(qAbs(ink.left() - 10) <= 1 && qAbs(ink.top() - 10) <= 1);
        QVERIFY(qAbs(ink.right() + 1 - (10 + 160)) <= 1);
        QVERIFY(qAbs(ink.bottom() + 1 - (10 + 96)) <= 1);
    }
};

TESSRA_TEST(QRCodeReadBackTest)
#include "QRCodeReadBackTest.moc"
