/*
 * Tests how barcode items size themselves: module counts per symbology family, widths tied to
 * whole modules of a narrow bar, snapping on resize, default sizes chosen from the paper width,
 * and minimum sizes. Each test function works on a fresh LabelFixture. Millimetres are converted
 * to scene pixels at the fixture's resolution with px, and widths are compared within a small
 * tolerance through near.
 */
#include "BarcodeFixture.h"
#include "BarcodeTypeManager.h"
#include "GraphicsScene.h"
#include "TestRegistry.h"

#include <QTest>
#include <memory>

namespace {

// Millimetres to scene pixels at the fixture's resolution.
double px(double mm)
{
    return UnitConversion::mmToPixel(mm, LabelFixture::kDpi);
}

// True when the absolute difference is under the tolerance; the default 1e-3 absorbs rounding in
// the millimetre-to-pixel conversions.
bool near(double a, double b, double tolerance = 1e-3)
{
    return qAbs(a - b) < tolerance;
}

} // namespace

class BarcodeSizeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_label;

private slots:
    void init() { m_label = std::make_unique<LabelFixture>(); }
    void cleanup() { m_label.reset(); }

    void moduleCountsOfEachFamily_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modules");
        // EAN-13's count is its 95-module string plus 9, so 104. UPC rows add 18 instead, and
        // EAN-8 rows add nothing.
        QTest::newRow("EAN-13: string + 9") << 13 << "123456789012" << 95 + 9;
        QTest::newRow("EAN-13+5") << 541 << "12345678901234567" << 151 + 9;
        QTest::newRow("EAN-8: string alone") << 60000 << "1234567" << 67;
        QTest::newRow("EAN-8+2") << 520 << "123456789" << 94;
        QTest::newRow("UPC-A: string + 18") << 34 << "12345678901" << 95 + 18;
        QTest::newRow("UPC-E: string + 18") << 37 << "123456" << 51 + 18;
        QTest::newRow("UPC-E+2") << 560 << "12345678" << 80 + 18;
        // Start, 4 pairs in set C, check and stop.
        QTest::newRow("Code 128") << 20 << "12345678" << 6 * 11 + 13;
        QTest::newRow("Code 39: 13 a character with the frame") << 8 << "AB" << 4 * 13;
        // 4 + 98 + 4 = 106 modules.
        QTest::newRow("ITF-14: start, 7 digit pairs, stop") << 89 << "1234567890123" << 4 + 7 * 14 + 4;
        // A zero count means the width is not tied to a narrow bar.
        QTest::newRow("Code 93 has none") << 25 << "12345678" << 0;
    }

    void moduleCountsOfEachFamily()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(int, modules);
        BarcodeItem *item = addBarcode(*m_label, id, {text});
        QCOMPARE(item->moduleCount(), modules);
        // At a given narrow bar the symbol width is exactly modules × bar, e.g. 79 × 0.25019 mm
        // for Code 128.
        QVERIFY(near(item->symbolWidthMM("0.25019", id), modules * 0.25019, 1e-9));
    }

    void contentWithoutModulesHasLittleOrNoSymbol()
    {
        // Invalid EAN-13 content keeps only its 9 extra modules; invalid EAN-8 content keeps none.
        BarcodeItem *ean13 = addBarcode(*m_label, 13, {"12A"});
        QVERIFY(near(ean13->symbolWidthMM("0.25019", 13), 9 * 0.25019, 1e-9));
        BarcodeItem *ean8 = addBarcode(*m_label, 60000, {"12A"});
        QCOMPARE(ean8->symbolWidthMM("0.25019", 60000), 0.0);
        // Empty content yields no density for any width.
        BarcodeItem *empty = addBarcode(*m_label, 20, {QString()});
        QCOMPARE(empty->densityForWidth(200, 20), QString());
    }

    void narrowBarTiesTheWidthToWholeModules()
    {
        BarcodeItem *item = addBarcode(*m_label, 20, {"12345678"});
        const int n = item->moduleCount();
        // Setting a narrow bar resizes the item to n whole modules of that bar.
        item->setDensity(QStringLiteral("0.25019"));
        QVERIFY(near(item->w(), n * px(0.25019)));
        item->setDensity(QStringLiteral("0.50038"));
        QVERIFY(near(item->w(), n * px(0.50038)));
        // A new printer resolution keeps the list position.
        const BarcodeTypeManager &table = BarcodeTypeManager::getInstance();
        // The index of 0.50038 in the 203-dpi list selects the same index in the 300-dpi list,
        // 0.33858. Both are four dots at their own resolution: 0.50038 × 203 / 25.4 ≈ 4 and
        // 0.33858 × 300 / 25.4 ≈ 4.
        item->setDensity(table.getDensity(table.getDensityIndex(item->density(), 203), 300));
        QCOMPARE(item->density(), QStringLiteral("0.33858"));
        QVERIFY(near(item->w(), n * px(0.33858)));
    }

    void itf14WidthCountsBearersAndQuietZones()
    {
        BarcodeItem *item = addBarcode(*m_label, 89, {"1234567890123"});
        QCOMPARE(item->bearerBar(), 1);
        item->setDensity(QStringLiteral("0.37541"));
        const int n = item->moduleCount();
        // ITF-14's width is 30 modules more than its module count; the tolerance is looser here.
        QVERIFY(near(item->w(), px((n + 30) * 0.37541), 2e-3));
        // Tall enough for both bearer bars and the text.
        QVERIFY(item->h() >= 2 * px(0.37541 * 5) + LabelFixture::px(1));
    }

    void resizeSnapsToTheNarrowBar()
    {
        BarcodeItem *item = addBarcode(*m_label, 20, {"12345678"}, QStringLiteral("0.25019"));
        const int n = item->moduleCount();
        const double snapped = n * px(0.25019);
        QVERIFY(near(item->w(), snapped));
        item->setSelected(true);

        // A little wider: the narrow bar stays and the width snaps back.
        QPointF grip = LabelFixture::handleGrip(item, BaseItem::RightMiddle);
        // A 6-pixel drag is too small to change the bar.
        m_label->drag(grip, grip + QPointF(6, 0));
        QCOMPARE(item->density(), QStringLiteral("0.25019"));
        QVERIFY(near(item->w(), snapped));

        // Far enough that a wider narrow bar fits better: the next one of the list.
        grip = LabelFixture::handleGrip(item, BaseItem::RightMiddle);
        // Dragging 30 % wider in 8 steps moves to the next bar of the list, 0.37541.
        m_label->drag(grip, grip + QPointF(0.3 * snapped, 0), 8);
        QCOMPARE(item->density(), QStringLiteral("0.37541"));
        QVERIFY(near(item->w(), n * px(0.37541)));

        // Through the panel's width field as well.
        QVERIFY(!item->acceptWidthChange(item->w(), 1));
        // acceptWidthChange returned false, and the width still sits on the snapped value.
        QVERIFY(near(item->w(), n * px(0.37541)));
    }

    void freeItemsResizeFreely()
    {
        BarcodeItem *item = addBarcode(*m_label, 20, {"12345678"});
        QVERIFY(item->density().isEmpty());
        // An item without a density accepts any width. Code 93, which has no module count, accepts
        // one too even when given a density.
        QVERIFY(item->acceptWidthChange(item->w(), 17));
        BarcodeItem *code93 = addBarcode(*m_label, 25, {"12345678"}, QStringLiteral("0.25019"));
        QVERIFY(code93->acceptWidthChange(code93->w(), 17));
    }

    void defaultWidthByPaperWidth_data()
    {
        QTest::addColumn<double>("paperWidth");
        QTest::addColumn<double>("share");
        // Share of the paper taken at each width: up to 39 mm two thirds, 50 mm half, 70 mm a
        // third, 100 mm a quarter, and 101 mm a sixth.
        QTest::newRow("30 mm: two thirds") << 30.0 << 2.0 / 3;
        QTest::newRow("39 mm: two thirds") << 39.0 << 2.0 / 3;
        QTest::newRow("50 mm: half") << 50.0 << 0.5;
        QTest::newRow("70 mm: a third") << 70.0 << 1.0 / 3;
        QTest::newRow("100 mm: a quarter") << 100.0 << 0.25;
        QTest::newRow("101 mm: a sixth") << 101.0 << 1.0 / 6;
    }

    void defaultWidthByPaperWidth()
    {
        QFETCH(double, paperWidth);
        QFETCH(double, share);
        m_label->paper()->setW(paperWidth);
        // Code 93 has no narrow bar, so the share stands as it is.
        BarcodeItem *item = addBarcode(*m_label, 25, {"12345678"});
        item->applyDefaultSize();
        // Compared with the paper's bounding-rectangle width in pixels; the height is always 10
        // mm.
        QVERIFY(near(item->w(), m_label->paper()->boundingRect().width() * share));
        QVERIFY(near(item->h(), LabelFixture::px(10)));
        QCOMPARE(item->density(), QString());
    }

    void defaultSizeTiesToTheNearestNarrowBar()
    {
        // 40 mm paper: half of it, 20 mm, over 79 modules is nearest 0.25019.
        BarcodeItem *item = addBarcode(*m_label, 20, {"12345678"});
        item->applyDefaultSize();
        QCOMPARE(item->density(), QStringLiteral("0.25019"));
        // 20 mm / 79 ≈ 0.253 mm per module.
        QVERIFY(near(item->w(), px(79 * 0.25019)));

        BarcodeItem *ean = addBarcode(*m_label, 13, {"123456789012"});
        ean->applyDefaultSize();
        QCOMPARE(ean->density(), QStringLiteral("0.25019")); // 20 mm / 104 modules = 0.19
        QVERIFY(near(ean->w(), px(104 * 0.25019)));
    }

    void minimumHeightWithoutText()
    {
        BarcodeItem *item = addBarcode(*m_label, 20, {"12345678"});
        item->setTextOffset(2);
        item->setTextposition(2);
        // With text position 2, the minimum height is 1 mm plus the 2 mm text offset; position 0
        // needs more than that.
        QVERIFY(near(item->getMinimumSize().height(), LabelFixture::px(1) + px(2)));
        item->setTextposition(0);
        QVERIFY(item->getMinimumSize().height() > LabelFixture::px(1) + px(2) + 1);
    }

    void freeEanWidthFollowsItsDigits()
    {
        BarcodeItem *item = addBarcode(*m_label, 13, {"123"});
        const QFontMetricsF metrics(item->itemFont());
        // "123" pads to twelve digits. The minimum width is the advance of those digits in the
        // item's font, scaled by 104/86, where 104 is EAN-13's module count.
        QVERIFY(near(item->getMinimumSize().width(), metrics.horizontalAdvance("000000000123") * 104 / 86));
    }
};
TESSRA_TEST(BarcodeSizeTest)

#include "BarcodeSizeTest.moc"
