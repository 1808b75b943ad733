/*
 * Drives an ellipse through hover, press, move and release on a label fixture and checks whether
 * its left edge snaps to a sibling's right edge at x = 50. Only a step of under one pixel that
 * ends within half a pixel snaps, and only when a single item is dragged. A direct call checks
 * that the offsets from several siblings add up. A rendering of the alignment guides checks that
 * they show only during a drag, and only at right-angle rotations.
 */
#include "EllipseItem.h"
#include "GraphicsScene.h"
#include "LabelFixture.h"
#include "PaperItem.h"
#include "SiblingAlignment.h"
#include "TestRegistry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class SnappingTest : public QObject
{
    Q_OBJECT

private slots:
    void slowDragSnapsOnlyWithinHalfAPixel_data();
    void slowDragSnapsOnlyWithinHalfAPixel();
    void fastDragDoesNotSnap();
    void severalSelectedItemsDoNotSnap();
    void everySiblingAddsItsOwnMove();
    void guidesShowWhileDraggingOnlyAtRightAngles();
};

void SnappingTest::slowDragSnapsOnlyWithinHalfAPixel_data()
{
    QTest::addColumn<double>("gap"); // the item's left edge right of the sibling's right edge, after the step
    QTest::addColumn<bool>("snaps");
    QTest::newRow("0.4 px") << 0.4 << true;
    QTest::newRow("0.6 px") << 0.6 << false;
}

void SnappingTest::slowDragSnapsOnlyWithinHalfAPixel()
{
    QFETCH(double, gap);
    QFETCH(bool, snaps);
    LabelFixture fixture;
    fixture.addEllipse(QRectF(10, 10, 40, 30));
    // Far below the sibling, so that no horizontal edge lines up.
    EllipseItem *item = fixture.addEllipse(QRectF(50 + gap + 0.25, 70, 40, 30));
    const QPointF start = item->sceneBoundingRect().center();
    fixture.hover(start);
    fixture.press(start);
    // The item starts 0.25 px further right, so this quarter-pixel step leaves its left edge gap
    // px from x = 50: a gap of 0.4 lands on 50, while 0.6 stays at 50.6.
    fixture.move(start + QPointF(-0.25, 0));
    fixture.release(start + QPointF(-0.25, 0));
    QVERIFY(qAbs(item->pos().x() - (snaps ? 50.0 : 50 + gap)) < 1e-9);
}

void SnappingTest::fastDragDoesNotSnap()
{
    LabelFixture fixture;
    fixture.addEllipse(QRectF(10, 10, 40, 30));
    EllipseItem *item = fixture.addEllipse(QRectF(51.6, 70, 40, 30));
    const QPointF start = item->sceneBoundingRect().center();
    fixture.hover(start);
    fixture.press(start);
    // A 1.3 px step ends at 50.3, only 0.3 px from the sibling's edge, yet the item keeps that
    // position because the step is too long to snap.
    fixture.move(start + QPointF(-1.3, 0));
    fixture.release(start + QPointF(-1.3, 0));
    QVERIFY(qAbs(item->pos().x() - 50.3) < 1e-9);
}

void SnappingTest::severalSelectedItemsDoNotSnap()
{
    LabelFixture fixture;
    fixture.addEllipse(QRectF(10, 10, 40, 30));
    EllipseItem *item = fixture.addEllipse(QRectF(50.6, 70, 40, 30));
    EllipseItem *other = fixture.addEllipse(QRectF(150, 70, 40, 30));
    item->setSelected(true);
    other->setSelected(true);
    const QPointF start = item->sceneBoundingRect().center();
    fixture.hover(start);
    fixture.press(start);
    // Ends at 50.4, within half a pixel of 50, but two items are selected.
    fixture.move(start + QPointF(-0.2, 0));
    fixture.release(start + QPointF(-0.2, 0));
    QVERIFY(qAbs(item->pos().x() - 50.4) < 1e-9);
}

void SnappingTest::everySiblingAddsItsOwnMove()
{
    // Two siblings whose left edges lie 0.3 and 0.5 px right of the item's:
    // both moves apply.
    const QRectF item(100, 0, 40, 30);
    const QList<QRectF> siblings{QRectF(100.3, 100, 10, 10), QRectF(100.5, 200, 10, 10)};
    // The offsets add up, 0.3 + 0.5 = 0.8, rather than the nearer one winning; the siblings lie
    // far below, so only left edges line up.
    QVERIFY(qAbs(SiblingAlignment::snapOffset(item, siblings).x() - 0.8) < 1e-9);
}

void SnappingTest::guidesShowWhileDraggingOnlyAtRightAngles()
{
    LabelFixture fixture;
    fixture.addEllipse(QRectF(10, 10, 40, 30));
    EllipseItem *item = fixture.addEllipse(QRectF(10, 80, 40, 40));
    // Counts the pixels in the guide colour after drawing only the guides, in scene coordinates,
    // onto a white image of the scene's size.
    auto magentaPixels = [&]() {
        QImage image(fixture.scene()->sceneRect().size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setTransform(item->sceneTransform());
        item->drawAlignmentGuides(&painter);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(255, 100, 255))
                    ++count;
        return count;
    };
    QCOMPARE(magentaPixels(), 0); // not dragged

    const QPointF start = item->sceneBoundingRect().center();
    fixture.hover(start);
    fixture.press(start);
    // Both ellipses have their left edge at x = 10, so even a 0.1 px drag gives a guide to draw.
    fixture.move(start + QPointF(0.1, 0));
    QVERIFY(magentaPixels() > 0);
    item->setItemRotation(45);
    QCOMPARE(magentaPixels(), 0);
    item->setItemRotation(90);
    QVERIFY(magentaPixels() > 0);
    fixture.release(start + QPointF(0.1, 0));
    QCOMPARE(magentaPixels(), 0);
}

TESSRA_TEST(SnappingTest)
#include "SnappingTest.moc"
