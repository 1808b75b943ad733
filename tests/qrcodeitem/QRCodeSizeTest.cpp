#include "BarcodeTypeManager.h"
#include "QRCodeFixture.h"
#include "TestRegistry.h"

#include <QTest>
#include <memory>

namespace {

double px(double mm)
{
    return UnitConversion::mmToPixel(mm, LabelFixture::kDpi);
}

// Lengths of the runs of equal pixels along one row of a picture, from the
// first dark pixel to the last.
QList<int> runsAlongRow(const QImage &image, int y)
{
    QList<int> runs;
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    for (int x = first; x >= 0 && x <= last;) {
        const bool dark = qGray(image.pixel(x, y)) < 128;
        int end = x;
        while (end <= last && (qGray(image.pixel(end, y)) < 128) == dark)
            ++end;
        runs.append(end - x);
        x = end;
    }
    return runs;
}

} // namespace

class QRCodeSizeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_label;

    // A square symbol of whole modules, n across.
    void verifyWholeModules(const QRCodeItem *item, const QString &density)
    {
        const QSize modules = item->symbolModules();
        QVERIFY(!modules.isEmpty());
        QCOMPARE(item->density(), density);
        QCOMPARE(item->w(), modules.width() * px(density.toDouble()));
        QCOMPARE(item->h(), modules.height() * px(density.toDouble()));
    }

private slots:
    void init() { m_label = std::make_unique<LabelFixture>(); }
    void cleanup() { m_label.reset(); }

    void printedModulesAreWholeDotsAtEitherResolution_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("printerDpi");
        QTest::addColumn<int>("densityIndex");
        QTest::addColumn<int>("dotsPerModule");
        // The 203-dpi list is whole dots at 8 dots a mm; of the 300-dpi list,
        // made for 11.8 dots a mm, the second entry is 2 dots at 12 as well.
        QTest::newRow("QR Code, 8 dots/mm, 2 dots") << 58 << 203 << 1 << 2;
        QTest::newRow("QR Code, 8 dots/mm, 3 dots") << 58 << 203 << 2 << 3;
        QTest::newRow("QR Code, 8 dots/mm, 5 dots") << 58 << 203 << 4 << 5;
        QTest::newRow("QR Code, 12 dots/mm, 2 dots") << 58 << 300 << 1 << 2;
        QTest::newRow("PDF417, 8 dots/mm, 2 dots") << 55 << 203 << 1 << 2;
        QTest::newRow("PDF417, 12 dots/mm, 2 dots") << 55 << 300 << 1 << 2;
    }

    void printedModulesAreWholeDotsAtEitherResolution()
    {
        QFETCH(int, type);
        QFETCH(int, printerDpi);
        QFETCH(int, densityIndex);
        QFETCH(int, dotsPerModule);
        m_label->paper()->setPrinterDpi(printerDpi);
        const QString density = BarcodeTypeManager::getInstance().getDensity(densityIndex, printerDpi);
        QRCodeItem *item = addQRCode(*m_label, type, {"Tessra 2026-12-16"});
        item->setDensity(density);
        verifyWholeModules(item, density);
        const QImage image = paintForPrint(item, printerDpi == 300 ? 12 : 8, 8);
        const QSize modules = item->symbolModules();
        // Every run of dark or light modules along a row is a whole number
        // of modules wide, each module the same number of dots; the first
        // row is dark at both ends and spans the whole symbol.
        for (int row : {0, modules.height() / 2, modules.height() - 1}) {
            const int y = 8 + row * dotsPerModule + dotsPerModule / 2;
            int total = 0;
            for (int run : runsAlongRow(image, y)) {
                QCOMPARE(run % dotsPerModule, 0);
                total += run;
            }
            if (row == 0)
                QCOMPARE(total, modules.width() * dotsPerModule);
        }
    }

    void aDragSnapsBackToWholeModules()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"12345678"}, "0.50038", 1, 1);
        verifyWholeModules(item, "0.50038");
        const double side = item->w();
        item->setSelected(true);

        // A little larger: the module size stays and the square springs back.
        QPointF grip = LabelFixture::handleGrip(item, BaseItem::BottomRight);
        m_label->drag(grip, grip + QPointF(4, 4));
        verifyWholeModules(item, "0.50038");
        QCOMPARE(item->w(), side);

        // Half as large again: the next module sizes, and still a square of
        // whole modules when the drag ends.
        grip = LabelFixture::handleGrip(item, BaseItem::BottomRight);
        m_label->drag(grip, grip + QPointF(side / 2, side / 2), 8);
        verifyWholeModules(item, "0.75082");
    }

    void aTypedWidthKeepsTheSquareOfWholeModules()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"12345678"}, "0.50038", 1, 1);
        item->setSelected(true);
        // 21 mm asks for a module of about 1 mm.
        item->doubleValueChangedSlot("w", 21);
        verifyWholeModules(item, "1.00101");
        // A width that keeps the module size changes nothing.
        item->doubleValueChangedSlot("w", 21.3);
        verifyWholeModules(item, "1.00101");
    }

    void draggingAPdf417EdgeScalesTheWidthWithTheHeight()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kPdf417, {"12345678"}, "0.25019");
        verifyWholeModules(item, "0.25019");
        item->setSelected(true);
        const double height = item->h();
        const QPointF grip = LabelFixture::handleGrip(item, BaseItem::BottomMiddle);
        m_label->drag(grip, grip + QPointF(0, height), 8);
        verifyWholeModules(item, "0.50038");
    }

    void defaultSizeStartsFromAThirdOfThePaper_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("paperWidth");
        QTest::addColumn<int>("printerDpi");
        QTest::addColumn<QString>("density");
        // 20 x 4 mm to begin with: 20 mm over 103 modules is nearest 0.25 mm.
        QTest::newRow("PDF417, 60 mm, 203 dpi") << 55 << 60.0 << 203 << "0.25019";
        QTest::newRow("PDF417, 60 mm, 300 dpi") << 55 << 60.0 << 300 << "0.16675";
        // Never below 5 x 1 mm: the narrowest module of the list.
        QTest::newRow("PDF417, 9 mm, 203 dpi") << 55 << 9.0 << 203 << "0.12522";
        // 20 mm over 21 modules: about 1 mm.
        QTest::newRow("QR Code, 60 mm, 203 dpi") << 58 << 60.0 << 203 << "1.00101";
        QTest::newRow("QR Code, 60 mm, 300 dpi") << 58 << 60.0 << 300 << "0.93142";
    }

    void defaultSizeStartsFromAThirdOfThePaper()
    {
        QFETCH(int, type);
        QFETCH(double, paperWidth);
        QFETCH(int, printerDpi);
        QFETCH(QString, density);
        m_label->paper()->setW(paperWidth);
        m_label->paper()->setPrinterDpi(printerDpi);
        QRCodeItem *item = addQRCode(*m_label, type, {"12345678"});
        QCOMPARE(item->symbolModules().width(), type == 55 ? 103 : 21);
        const QSizeF size = item->getDefaultSize();
        // Asking does not store anything; applying does.
        QVERIFY(item->density().isEmpty());
        item->applyDefaultSize();
        verifyWholeModules(item, density);
        QCOMPARE(QSizeF(item->w(), item->h()), size);
    }

    void withoutAModuleSymbolTheDefaultSizeIsTheThirds()
    {
        m_label->paper()->setW(60);
        QRCodeItem *pdf417 = addQRCode(*m_label, QRCodeItem::kPdf417, {QString()});
        QCOMPARE(pdf417->getDefaultSize(), QSizeF(LabelFixture::px(20), LabelFixture::px(4)));
        QRCodeItem *matrix = addQRCode(*m_label, 71, {"12345678"});
        QCOMPARE(matrix->getDefaultSize(), QSizeF(LabelFixture::px(20), LabelFixture::px(20)));
        matrix->applyDefaultSize();
        QVERIFY(matrix->density().isEmpty());
    }

    void minimumSizes()
    {
        QRCodeItem *pdf417 = addQRCode(*m_label, QRCodeItem::kPdf417, {"1"});
        QCOMPARE(pdf417->getMinimumSize(), QSizeF(LabelFixture::px(5), LabelFixture::px(1)));
        pdf417->setW(1);
        QCOMPARE(pdf417->w(), LabelFixture::px(5));
        for (int type : {58, 71, 116}) {
            QRCodeItem *item = addQRCode(*m_label, type, {"1"});
            QCOMPARE(item->getMinimumSize(), QSizeF(LabelFixture::px(1), LabelFixture::px(1)));
        }
    }

    void withoutAModuleSizeTheItemSizesFreely()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"12345678"});
        QVERIFY(item->acceptWidthChange(item->w(), 7));
        item->setW(LabelFixture::px(17));
        QCOMPARE(item->w(), LabelFixture::px(17));
        QCOMPARE(item->h(), LabelFixture::px(12));
        QRCodeItem *matrix = addQRCode(*m_label, 71, {"12345678"}, "0.25019");
        QVERIFY(matrix->acceptWidthChange(matrix->w(), 7));
    }

    void aNewPrinterResolutionKeepsTheModuleSizesPlaceInItsList()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"12345678"}, "0.50038");
        m_label->paper()->setPrinterDpi(300);
        verifyWholeModules(item, "0.33858");
        m_label->paper()->setPrinterDpi(203);
        verifyWholeModules(item, "0.50038");
    }

    void aModuleSizeChangeResizes()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"12345678"}, "0.25019");
        verifyWholeModules(item, "0.25019");
        item->setDensity("0.62560");
        verifyWholeModules(item, "0.62560");
        // No module size: the size stays as it is.
        const QSizeF size(item->w(), item->h());
        item->setDensity(QString());
        QCOMPARE(QSizeF(item->w(), item->h()), size);
    }
};

TESSRA_TEST(QRCodeSizeTest)
#include "QRCodeSizeTest.moc"
