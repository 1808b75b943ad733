#include "LabelFixture.h"
#include "PaperItem.h"
#include "TestRegistry.h"
#include "UnitConversion.h"
#include "WatermarkItem.h"
#include "WatermarkLayout.h"

#include <QTest>
#include <cmath>

namespace {

QList<WatermarkItem *> watermarksOn(const PaperItem *paper)
{
    QList<WatermarkItem *> items;
    for (QGraphicsItem *item : paper->childItems())
        if (auto *watermark = qobject_cast<WatermarkItem *>(item->toGraphicsObject()))
            items.append(watermark);
    return items;
}

WatermarkProperty record(const QString &text, int tiled)
{
    WatermarkProperty property;
    property.text = text;
    property.color = QStringLiteral("#ff0000");
    property.tiled = tiled;
    return property;
}

} // namespace

class WatermarkTest : public QObject
{
    Q_OBJECT

private slots:
    void alphaIsAPercentOfFullOpacity_data();
    void alphaIsAPercentOfFullOpacity();
    void angleTurnsTheTextAboutItsCentre();
    void tiledGridOnAFortyByThirtyPaper();
    void tiledGridKeepsTwoRowsAndColumnsForALargeText();
    void singleWatermarkIsCentred();
    void itemsAreReplacedAndRemoved();
};

void WatermarkTest::alphaIsAPercentOfFullOpacity_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("colourAlpha");
    QTest::newRow("24 percent") << 24 << 61;
    QTest::newRow("opaque") << 100 << 255;
    QTest::newRow("invisible") << 0 << 0;
}

void WatermarkTest::alphaIsAPercentOfFullOpacity()
{
    QFETCH(int, alpha);
    QFETCH(int, colourAlpha);
    LabelFixture label;
    WatermarkProperty property = record(QStringLiteral("Tessra"), 0);
    property.alpha = alpha;
    WatermarkLayout::addWatermarkItems(label.paper(), property);
    const QList<WatermarkItem *> items = watermarksOn(label.paper());
    QCOMPARE(items.size(), 1);
    const QColor colour = items.first()->penColor();
    QCOMPARE(colour.alpha(), colourAlpha);
    QCOMPARE(colour.red(), 255);
    QCOMPARE(colour.green(), 0);
    QCOMPARE(items.first()->textColor(), QStringLiteral("#ff0000"));
}

void WatermarkTest::angleTurnsTheTextAboutItsCentre()
{
    LabelFixture label;
    WatermarkLayout::addWatermarkItems(label.paper(), record(QStringLiteral("Tessra"), 0));
    WatermarkItem *item = watermarksOn(label.paper()).value(0);
    QVERIFY(item);
    QCOMPARE(item->angle(), 330);
    QCOMPARE(item->rotation(), 330.0);
    const QRectF box = item->boundingRect();
    QCOMPARE(item->transformOriginPoint(), box.center());
    // Rising to the right by 30 degrees.
    const QPointF left = item->mapToScene(QPointF(box.left(), box.center().y()));
    const QPointF right = item->mapToScene(QPointF(box.right(), box.center().y()));
    QVERIFY(right.y() < left.y());
    QVERIFY(qAbs(std::atan2(left.y() - right.y(), right.x() - left.x()) * 180 / M_PI - 30) < 0.01);
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
}

void WatermarkTest::tiledGridOnAFortyByThirtyPaper()
{
    const double dpi = 96;
    const QSizeF paper(UnitConversion::mmToPixel(40, dpi), UnitConversion::mmToPixel(30, dpi));
    QVERIFY(qAbs(paper.width() - 151.18110) < 1e-4);
    QVERIFY(qAbs(paper.height() - 113.38583) < 1e-4);
    const QList<QPointF> positions = WatermarkLayout::watermarkPositions(paper, QSizeF(60, 20), true, dpi);
    QCOMPARE(positions.size(), 6);
    const double pitch = 97.79528;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            const QPointF p = positions.at(i * 2 + j);
            QVERIFY2(qAbs(p.x() - j * pitch) < 1e-4 && qAbs(p.y() - i * pitch) < 1e-4,
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
}

void WatermarkTest::tiledGridKeepsTwoRowsAndColumnsForALargeText()
{
    const QSizeF paper(151.18110, 113.38583);
    const QList<QPointF> wide = WatermarkLayout::watermarkPositions(paper, QSizeF(200, 20), true, 96);
    QCOMPARE(wide.at(1).y(), 0.0); // two columns per row
    QCOMPARE(wide.at(2).x(), 0.0);
    const QList<QPointF> tall = WatermarkLayout::watermarkPositions(paper, QSizeF(20, 200), true, 96);
    int rows = 0;
    for (const QPointF &p : tall)
        if (p.x() == 0)
            ++rows;
    QCOMPARE(rows, 2);
}

void WatermarkTest::singleWatermarkIsCentred()
{
    LabelFixture label;
    WatermarkLayout::addWatermarkItems(label.paper(), record(QStringLiteral("Tessra"), 0));
    const QList<WatermarkItem *> items = watermarksOn(label.paper());
    QCOMPARE(items.size(), 1);
    const QRectF text = WatermarkLayout::watermarkTextRect(record(QStringLiteral("Tessra"), 0));
    const double dpi = LabelFixture::kDpi;
    const QSizeF paper(UnitConversion::mmToPixel(label.paper()->w(), dpi),
                       UnitConversion::mmToPixel(label.paper()->h(), dpi));
    const QList<QPointF> positions = WatermarkLayout::watermarkPositions(paper, text.size(), false, dpi);
    QCOMPARE(positions.size(), 1);
    QCOMPARE(positions.first(),
             QPointF((paper.width() - text.width()) / 2, (paper.height() - text.height()) / 2));
    QCOMPARE(items.first()->pos(), positions.first());
    QCOMPARE(items.first()->property("itemtype").toInt(), 1000);
}

void WatermarkTest::itemsAreReplacedAndRemoved()
{
    LabelFixture label;
    const WatermarkProperty tiled = record(QStringLiteral("Tessra"), 1);
    WatermarkLayout::addWatermarkItems(label.paper(), tiled);
    const QRectF text = WatermarkLayout::watermarkTextRect(tiled);
    const double dpi = LabelFixture::kDpi;
    const QSizeF paper(UnitConversion::mmToPixel(label.paper()->w(), dpi),
                       UnitConversion::mmToPixel(label.paper()->h(), dpi));
    const int expected = WatermarkLayout::watermarkPositions(paper, text.size(), true, dpi).size();
    QCOMPARE(watermarksOn(label.paper()).size(), expected);
    QCOMPARE(label.paper()->watermark().value<WatermarkProperty>().tiled, 1);
    // Adding again replaces rather than piles up.
    WatermarkLayout::addWatermarkItems(label.paper(), record(QStringLiteral("Tessra"), 0));
    QCOMPARE(watermarksOn(label.paper()).size(), 1);
    WatermarkLayout::removeWatermarkItems(label.paper());
    QVERIFY(watermarksOn(label.paper()).isEmpty());
}

TESSRA_TEST(WatermarkTest)
#include "WatermarkTest.moc"
