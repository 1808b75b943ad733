/*
 * Checks rectangle and triangle shapes: how a corner radius maps to roundness, how rounded corners
 * print, and which points hit a hollow or filled shape. It also covers what the creation tools
 * make from a click, a drag or a turned paper, the minimum size, tools used outside a design
 * scene, and saved property names. addShape builds kind 2 as a RectItem and any other kind as a
 * TriangleItem from the same fields. startTool puts the scene into create mode for a kind, and
 * sendToTool hands one scene mouse event straight to a tool's press, move or release handler.
 */
#include "GraphicsScene.h"
#include "LabelFixture.h"
#include "LabelScene.h"
#include "PaperItem.h"
#include "RectItem.h"
#include "RectItemFactory.h"
#include "TestRegistry.h"
#include "TriangleItem.h"
#include "TriangleItemFactory.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTest>
#include <QUndoStack>

namespace {

// Returns the paper's direct children that cast to Item, in child order, so value(0) yields null
// when there is none.
template <class Item> QList<Item *> itemsOn(const PaperItem *paper)
{
    QList<Item *> found;
    for (QGraphicsItem *item : paper->childItems())
        if (auto *typed = qobject_cast<Item *>(item->toGraphicsObject()))
            found.append(typed);
    return found;
}

BaseShape *addShape(const LabelFixture &fixture, int kind, int pattern, const QRectF &rect)
{
    if (kind == 2) {
        RectItemProperty record;
        record.l = rect.x();
        record.t = rect.y();
        record.w = rect.width();
        record.h = rect.height();
        record.pattern = pattern;
        auto *item = new RectItem(fixture.paper());
        item->initProperty(record);
        return item;
    }
    TriangleItemProperty record;
    record.l = rect.x();
    record.t = rect.y();
    record.w = rect.width();
    record.h = rect.height();
    record.pattern = pattern;
    auto *item = new TriangleItem(fixture.paper());
    item->initProperty(record);
    return item;
}

void startTool(GraphicsScene *scene, int kind)
{
    scene->setCreateItemType(kind);
    scene->setOperateMode(GraphicsScene::CreateMode);
}

// Only the scene position is set, and any type other than press or move goes to mouseRelease.
void sendToTool(ItemFactory &tool, QEvent::Type type, const QPointF &scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    if (type == QEvent::GraphicsSceneMousePress)
        tool.mousePress(&event);
    else if (type == QEvent::GraphicsSceneMouseMove)
        tool.mouseMove(&event);
    else
        tool.mouseRelease(&event);
}

} // namespace

class ShapeItemTest : public QObject
{
    Q_OBJECT

private slots:
    void cornerRoundnessIsAShareOfHalfTheSide_data();
    void cornerRoundnessIsAShareOfHalfTheSide();
    void roundedCornerLeavesItsTipBlank();
    void hollowShapesAreHitOnTheirOutlineOnly_data();
    void hollowShapesAreHitOnTheirOutlineOnly();
    void toolClickGivesAThirdOfThePaper_data();
    void toolClickGivesAThirdOfThePaper();
    void toolDragSizesTheShape();
    void onATurnedPaperTheShapeTurnsBack();
    void strokeWidthSetsTheMinimumSide();
    void withoutADesignSceneOnlyTheRectangleFinishes();
    void documentNamesFollowTheKind();
};

void ShapeItemTest::cornerRoundnessIsAShareOfHalfTheSide_data()
{
    QTest::addColumn<double>("radiusMM");
    QTest::addColumn<double>("side");
    QTest::addColumn<int>("roundness");
    // 5 mm at 96 dpi is about 18.9 pixels.
    QTest::newRow("long side") << 5.0 << 200.0 << 18;
    QTest::newRow("short side") << 5.0 << 100.0 << 37;
    QTest::newRow("no radius") << 0.0 << 100.0 << 0;
    QTest::newRow("beyond the side") << 50.0 << 100.0 << 100;
    QTest::newRow("empty side") << 5.0 << 0.0 << 0;
}

void ShapeItemTest::cornerRoundnessIsAShareOfHalfTheSide()
{
    QFETCH(double, radiusMM);
    QFETCH(double, side);
    QFETCH(int, roundness);
    QCOMPARE(RectItem::roundness(LabelFixture::px(radiusMM), side), roundness);
}

void ShapeItemTest::roundedCornerLeavesItsTipBlank()
{
    LabelScene label(40, 30);
    RectItemProperty record;
    record.pattern = 1;
    record.radius = 3;
    // A 20 by 12 rectangle with radius 3 is printed at 10 dots per unit into a 200 by 120 rect
    // that starts at 20,20.
    auto *rect = label.add<RectItem>(record, QRectF(2, 2, 20, 12));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Ten dots per millimetre, the way the print paints it.
    rect->paintItemForPrint(&painter, QRectF(20, 20, 200, 120), 10);
    painter.end();
    // (22,22) is the corner tip, inside the box but outside the rounding. The centre, the middle
    // of the top edge and a point clear of the corner are all ink.
    QCOMPARE(qGray(image.pixel(22, 22)), 255);
    QVERIFY(qGray(image.pixel(120, 80)) < 128);
    QVERIFY(qGray(image.pixel(120, 22)) < 128);
    QVERIFY(qGray(image.pixel(40, 40)) < 128);
}

void ShapeItemTest::hollowShapesAreHitOnTheirOutlineOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("middleHits");
    // Pattern 0 is hollow, and both 1 and 9 fill the middle.
    QTest::newRow("hollow rectangle") << 2 << 0 << false;
    QTest::newRow("filled rectangle") << 2 << 1 << true;
    QTest::newRow("hatched rectangle") << 2 << 9 << true;
    QTest::newRow("hollow triangle") << 4 << 0 << false;
    QTest::newRow("filled triangle") << 4 << 1 << true;
}

void ShapeItemTest::hollowShapesAreHitOnTheirOutlineOnly()
{
    QFETCH(int, kind);
    QFETCH(int, pattern);
    QFETCH(bool, middleHits);
    LabelFixture fixture;
    BaseShape *shape = addShape(fixture, kind, pattern, QRectF(20, 20, 80, 60));
    const QRectF box = shape->sceneBoundingRect();
    // The stroke is 0.5 mm, about 1.9 pixels, inside the outline.
    const QPointF onBand = kind == 2 ? QPointF(box.left() + 1, box.center().y())
                                     : QPointF(box.center().x(), box.bottom() - 1);
    // Two thirds of the way down lies inside the triangle as well. justInside is 4 pixels in, past
    // the stroke band, so it hits only a filled shape.
    const QPointF middle(box.center().x(), box.top() + box.height() * 2 / 3);
    const QPointF justInside = kind == 2 ? QPointF(box.left() + 4, box.center().y())
                                         : QPointF(box.center().x(), box.bottom() - 4);
    QVERIFY(fixture.scene()->items(onBand).contains(shape));
    QCOMPARE(fixture.scene()->items(middle).contains(shape), middleHits);
    QCOMPARE(fixture.scene()->items(justInside).contains(shape), middleHits);
    if (kind == 4)
        // Beside the apex lies outside the triangle altogether.
        QVERIFY(!fixture.scene()->items(box.topLeft() + QPointF(3, 3)).contains(shape));
}

void ShapeItemTest::toolClickGivesAThirdOfThePaper_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("rectangle") << 2;
    QTest::newRow("triangle") << 4;
}

void ShapeItemTest::toolClickGivesAThirdOfThePaper()
{
    QFETCH(int, kind);
    LabelFixture fixture;
    startTool(fixture.scene(), kind);
    // With no drag, the new shape is a third of the paper each way, with a 0.5 stroke and pattern
    // 0, and it is selected. Undoing its single command removes it.
    const QPointF click = fixture.onPaper(QPointF(12, 9));
    fixture.press(click);
    fixture.release(click);
    const QList<QGraphicsItem *> children = fixture.paper()->childItems();
    QCOMPARE(children.size(), 1);
    auto *shape = qobject_cast<BaseShape *>(children.first()->toGraphicsObject());
    QVERIFY(shape);
    QCOMPARE(shape->itemtype(), kind);
    const QRectF paper = fixture.paper()->boundingRect();
    QCOMPARE(shape->w(), paper.width() / 3);
    QCOMPARE(shape->h(), paper.height() / 3);
    QCOMPARE(shape->sceneBoundingRect().topLeft(), click);
    QCOMPARE(shape->linewidth(), 0.5);
    QCOMPARE(shape->pattern(), 0);
    QVERIFY(shape->isSelected());
    QCOMPARE(fixture.scene()->undoStack()->count(), 1);
    fixture.scene()->undoStack()->undo();
    QVERIFY(fixture.paper()->childItems().isEmpty());
}

void ShapeItemTest::toolDragSizesTheShape()
{
    LabelFixture fixture;
    startTool(fixture.scene(), 2);
    const QPointF start = fixture.onPaper(QPointF(10, 10));
    fixture.press(start);
    // The first move is superseded, and the final offset of 70 by 35 sets the size.
    fixture.move(start + QPointF(30, 20));
    fixture.move(start + QPointF(70, 35));
    fixture.release(start + QPointF(70, 35));
    RectItem *rect = itemsOn<RectItem>(fixture.paper()).value(0);
    QVERIFY(rect);
    QCOMPARE(rect->w(), 70.0);
    QCOMPARE(rect->h(), 35.0);
    QCOMPARE(rect->zValue(), 1.0);
}

void ShapeItemTest::onATurnedPaperTheShapeTurnsBack()
{
    LabelFixture fixture;
    fixture.paper()->setRotate(90);
    startTool(fixture.scene(), 4);
    const QPointF start = fixture.onPaper(QPointF(40, 40));
    fixture.press(start);
    fixture.move(start + QPointF(30, 20));
    fixture.release(start + QPointF(30, 20));
    TriangleItem *triangle = itemsOn<TriangleItem>(fixture.paper()).value(0);
    QVERIFY(triangle);
    // The triangle is given rotation 270 on a paper turned 90, which turns it back.
    QCOMPARE(triangle->rotation(), 270.0);
}

void ShapeItemTest::strokeWidthSetsTheMinimumSide()
{
    LabelFixture fixture;
    BaseShape *rect = addShape(fixture, 2, 0, QRectF(10, 10, 40, 40));
    // The minimum side is 2 converted by LabelFixture::px, and setW raises a width of 1 up to it.
    QCOMPARE(rect->getMinimumSize(), QSizeF(LabelFixture::px(2), LabelFixture::px(2)));
    rect->setW(1);
    QCOMPARE(rect->w(), LabelFixture::px(2));
}

void ShapeItemTest::withoutADesignSceneOnlyTheRectangleFinishes()
{
    LabelScene label(40, 30);
    const QPointF at = label.paper()->boundingRect().topLeft() + QPointF(10, 10);
    // Each tool gets the events directly on a plain LabelScene. The rectangle still ends up a
    // third of the paper wide, while the triangle is made with zero width.
    RectItemFactory rectTool(label.paper());
    sendToTool(rectTool, QEvent::GraphicsSceneMousePress, at);
    sendToTool(rectTool, QEvent::GraphicsSceneMouseRelease, at);
    TriangleItemFactory triangleTool(label.paper());
    sendToTool(triangleTool, QEvent::GraphicsSceneMousePress, at);
    sendToTool(triangleTool, QEvent::GraphicsSceneMouseRelease, at);

    RectItem *rect = itemsOn<RectItem>(label.paper()).value(0);
    TriangleItem *triangle = itemsOn<TriangleItem>(label.paper()).value(0);
    QVERIFY(rect && triangle);
    QCOMPARE(rect->w(), label.paper()->boundingRect().width() / 3);
    QCOMPARE(triangle->w(), 0.0);
}

void ShapeItemTest::documentNamesFollowTheKind()
{
    LabelFixture fixture;
    // The order of names matters. The triangle saves the first eleven, which is every name except
    // radius.
    const QList<QByteArray> rectNames{"itemtype", "l",        "t",         "w",      "h",       "lock",
                                      "zvalue",   "linetype", "linewidth", "rotate", "pattern", "radius"};
    QList<QByteArray> names;
    for (const char *name : addShape(fixture, 2, 0, QRectF(0, 0, 20, 20))->getSavedPropertyNames())
        names.append(name);
    QCOMPARE(names, rectNames);
    names.clear();
    for (const char *name : addShape(fixture, 4, 0, QRectF(0, 0, 20, 20))->getSavedPropertyNames())
        names.append(name);
    QCOMPARE(names, rectNames.mid(0, 11));
}

TESSRA_TEST(ShapeItemTest)
#include "ShapeItemTest.moc"
