#include "EllipseItem.h"
#include "GraphicsScene.h"
#include "GroupItem.h"
#include "LabelFixture.h"
#include "PaperItem.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <cmath>

namespace {

const int kDotsPerMM = 8;

// Where the stroke of an unfilled ellipse lies, worked out from the geometry
// alone: between the ellipse inscribed in the item's rectangle and the one a
// stroke width further in.
class EllipseStroke
{
public:
    EllipseStroke(const QSizeF &size, double stroke) : m_size(size), m_stroke(stroke) {}

    bool inked(const QPointF &p) const
    {
        const double a = m_size.width() / 2;
        const double b = m_size.height() / 2;
        const double dx = p.x() - a;
        const double dy = p.y() - b;
        const bool insideOuter = dx * dx / (a * a) + dy * dy / (b * b) <= 1;
        const double ia = a - m_stroke;
        const double ib = b - m_stroke;
        const bool insideInner = dx * dx / (ia * ia) + dy * dy / (ib * ib) < 1;
        return insideOuter && !insideInner;
    }

private:
    QSizeF m_size;
    double m_stroke;
};

// The picture the printer should get for that stroke: a dot is black when its
// centre lies on the stroke. Dots are compared one by one; a difference is
// allowed only on the outline, where a neighbouring dot of the reference
// differs.
struct Comparison
{
    int inkedDots = 0;
    int differences = 0;
};

Comparison compareWithStroke(const QImage &image, const QSizeF &itemSize, double strokePixels)
{
    const EllipseStroke stroke(itemSize, strokePixels);
    // The scene is drawn into the picture at one ratio for both axes.
    const double ratio = std::min(image.width() / itemSize.width(), image.height() / itemSize.height());
    auto reference = [&](int x, int y) {
        return stroke.inked(QPointF((x + 0.5) / ratio, (y + 0.5) / ratio));
    };
    Comparison result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool black = qGray(image.pixel(x, y)) < 128;
            const bool expected = reference(x, y);
            result.inkedDots += black ? 1 : 0;
            if (black == expected)
                continue;
            bool onOutline = false;
            for (int ny = y - 1; ny <= y + 1 && !onOutline; ++ny)
                for (int nx = x - 1; nx <= x + 1 && !onOutline; ++nx)
                    onOutline = reference(nx, ny) != expected;
            if (!onOutline)
                ++result.differences;
        }
    }
    return result;
}

QSize expectedSize(const QSizeF &itemSize)
{
    return QSize(qRound(kDotsPerMM * itemSize.width() * 25.4 / LabelFixture::kDpi),
                 qRound(kDotsPerMM * itemSize.height() * 25.4 / LabelFixture::kDpi));
}

} // namespace

class ItemImageTest : public QObject
{
    Q_OBJECT

private slots:
    void ellipsePrintsAsItsStroke();
    void groupedItemPrintsLikeAnyOther();
    void selectionAndWarningFramesStayOffThePrint();
    void everyItemKeepsItsVisibility();
    void pictureSizeRoundsToWholeDots();
    void bitmapBytesAreAOneBitBmp();
    void emptyItemGivesNoPicture();
};

void ItemImageTest::ellipsePrintsAsItsStroke()
{
    LabelFixture fixture;
    const QSizeF size(LabelFixture::px(20), LabelFixture::px(12));
    EllipseItem *ellipse = fixture.addEllipse(QRectF(QPointF(20, 15), size), nullptr, 0);
    // A filled neighbour overlapping the ellipse must not reach its picture.
    fixture.addEllipse(QRectF(30, 20, 60, 40), nullptr, 1);

    const QImage image = ellipse->getItemImage(kDotsPerMM);
    QCOMPARE(image.format(), QImage::Format_Mono);
    QCOMPARE(image.size(), expectedSize(size));
    const Comparison comparison = compareWithStroke(image, size, LabelFixture::px(0.5));
    QCOMPARE(comparison.differences, 0);
    QVERIFY(comparison.inkedDots > 400); // about 4 dots wide around the outline
}

void ItemImageTest::groupedItemPrintsLikeAnyOther()
{
    LabelFixture fixture;
    auto *group = new GroupItem(fixture.paper());
    GroupItemProperty record;
    record.l = 10;
    record.t = 10;
    record.w = 150;
    record.h = 90;
    group->initProperty(record);
    const QSizeF size(LabelFixture::px(16), LabelFixture::px(10));
    EllipseItem *ellipse = fixture.addEllipse(QRectF(QPointF(5, 5), size), group, 0);
    // Its neighbour in the group and a neighbour on the paper both overlap it.
    fixture.addEllipse(QRectF(20, 10, 40, 30), group, 1);
    fixture.addEllipse(QRectF(30, 30, 40, 30), nullptr, 1);
    group->setSelected(true);

    const QImage image = ellipse->getItemImage(kDotsPerMM);
    QCOMPARE(image.size(), expectedSize(size));
    const Comparison comparison = compareWithStroke(image, size, LabelFixture::px(0.5));
    QCOMPARE(comparison.differences, 0);
    QVERIFY(comparison.inkedDots > 300);
    QVERIFY(group->isSelected());
}

void ItemImageTest::selectionAndWarningFramesStayOffThePrint()
{
    LabelFixture fixture;
    const QSizeF size(LabelFixture::px(20), LabelFixture::px(12));
    // Sticking out of the paper on the left, so its red warning frame is on.
    EllipseItem *ellipse = fixture.addEllipse(QRectF(QPointF(-10, 15), size), nullptr, 0);
    ellipse->setSelected(true);
    QVERIFY(ellipse->outOfPaperWarning());

    const QImage image = ellipse->getItemImage(kDotsPerMM);
    const Comparison comparison = compareWithStroke(image, size, LabelFixture::px(0.5));
    QCOMPARE(comparison.differences, 0);
    QVERIFY(ellipse->isSelected());
    QVERIFY(ellipse->outOfPaperWarning());
}

void ItemImageTest::everyItemKeepsItsVisibility()
{
    LabelFixture fixture;
    EllipseItem *printed = fixture.addEllipse(QRectF(10, 10, 40, 30));
    EllipseItem *shown = fixture.addEllipse(QRectF(60, 10, 40, 30));
    EllipseItem *hidden = fixture.addEllipse(QRectF(110, 10, 40, 30));
    hidden->hide();
    auto *group = new GroupItem(fixture.paper());
    EllipseItem *hiddenChild = fixture.addEllipse(QRectF(0, 50, 20, 20), group);
    EllipseItem *shownChild = fixture.addEllipse(QRectF(30, 50, 20, 20), group);
    hiddenChild->hide();

    QVERIFY(!printed->getItemImage(kDotsPerMM).isNull());
    QVERIFY(!shownChild->getItemImage(kDotsPerMM).isNull());

    QVERIFY(printed->isVisible());
    QVERIFY(shown->isVisible());
    QVERIFY(!hidden->isVisible());
    QVERIFY(group->isVisible());
    QVERIFY(!hiddenChild->isVisible());
    QVERIFY(shownChild->isVisible());
    QVERIFY(fixture.paper()->isVisible());
    QVERIFY(!(fixture.paper()->flags() & QGraphicsItem::ItemHasNoContents));
}

void ItemImageTest::pictureSizeRoundsToWholeDots()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(10, 10, 96, 48));
    // 8 × 96 × 25.4 / 96 = 203.2 dots, and 101.6 for the height: the nearest dots.
    QCOMPARE(item->getItemImage(kDotsPerMM).size(), QSize(203, 102));
}

void ItemImageTest::bitmapBytesAreAOneBitBmp()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(10, 10, 96, 48), nullptr, 0);
    const QByteArray bytes = item->getItemBmpData(kDotsPerMM);
    QVERIFY(bytes.startsWith("BM"));
    QImage decoded;
    QVERIFY(decoded.loadFromData(bytes, "BMP"));
    QCOMPARE(decoded.size(), QSize(203, 102));
    QCOMPARE(decoded.depth(), 1);
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
             item->getItemImage(kDotsPerMM).convertToFormat(QImage::Format_RGB32));
}

void ItemImageTest::emptyItemGivesNoPicture()
{
    LabelFixture fixture;
    auto *group = new GroupItem(fixture.paper());
    QVERIFY(group->getItemImage(kDotsPerMM).isNull());
    QVERIFY(group->getItemBmpData(kDotsPerMM).isEmpty());
}

TESSRA_TEST(ItemImageTest)
#include "ItemImageTest.moc"
