/*
 * Drives the ellipse creation tool with LabelFixture's simulated presses, moves and releases on a
 * paper, then inspects the EllipseItem children of that paper. A single click gives an ellipse one
 * third of the paper's size, and a drag sets the size instead. In either case the new item is one
 * undo step, is selected, sits above existing items and is turned against a rotated paper. After
 * one item the scene is back in SelectMode. The last test checks hit-testing of an unfilled
 * ellipse against a filled one.
 */
#include "EllipseItem.h"
#include "GraphicsScene.h"
#include "LabelFixture.h"
#include "PaperItem.h"
#include "TestRegistry.h"

#include <QTest>
#include <QUndoStack>

namespace {

// Keeps only the paper's direct children that are EllipseItem objects. childItems follows stacking
// order, so list positions reflect z order.
QList<EllipseItem *> ellipsesOn(const PaperItem *paper)
{
    QList<EllipseItem *> ellipses;
    for (QGraphicsItem *item : paper->childItems())
        if (auto *ellipse = qobject_cast<EllipseItem *>(item->toGraphicsObject()))
            ellipses.append(ellipse);
    return ellipses;
}

// Setting creation type 3 and then CreateMode makes the next press on the paper create an
// EllipseItem, as each test checks. Both calls must come before the press.
void startEllipseTool(GraphicsScene *scene)
{
    scene->setCreateItemType(3);
    scene->setOperateMode(GraphicsScene::CreateMode);
}

} // namespace

class EllipseToolTest : public QObject
{
    Q_OBJECT

private slots:
    void clickGivesAThirdOfThePaper();
    void dragSizesTheEllipse_data();
    void dragSizesTheEllipse();
    void creationIsOneUndoStep();
    void toolServesOneItemThenSelects();
    void newEllipseOnTopOfTheOthers();
    void onATurnedPaperTheEllipseTurnsBack();
    void unfilledEllipseLetsClicksThroughItsMiddle();
};

void EllipseToolTest::clickGivesAThirdOfThePaper()
{
    LabelFixture fixture;
    startEllipseTool(fixture.scene());
    // The result is in scene coordinates, which is why it can later be compared with
    // sceneBoundingRect.
    const QPointF click = fixture.onPaper(QPointF(12, 9));
    fixture.press(click);
    fixture.release(click);

    const QList<EllipseItem *> ellipses = ellipsesOn(fixture.paper());
    QCOMPARE(ellipses.size(), 1);
    EllipseItem *ellipse = ellipses.first();
    const QRectF paper = fixture.paper()->boundingRect();
    // Width and height are each a third of the paper's own width and height, so the ellipse keeps
    // the paper's proportions rather than being a circle.
    QCOMPARE(ellipse->w(), paper.width() / 3);
    QCOMPARE(ellipse->h(), paper.height() / 3);
    QVERIFY(qAbs(ellipse->w() - LabelFixture::px(40.0 / 3)) < 1e-4); // about 13.3 × 10 mm
    QCOMPARE(ellipse->sceneBoundingRect().topLeft(), click);
    QVERIFY(ellipse->isSelected());
    // A newly created ellipse has line width 0.5 and pattern 0.
    QCOMPARE(ellipse->linewidth(), 0.5);
    QCOMPARE(ellipse->pattern(), 0);
}

void EllipseToolTest::dragSizesTheEllipse_data()
{
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<QSizeF>("size"); // in pixels; -1 stands for the minimum
    QTest::newRow("down and right") << QPointF(50, 30) << QSizeF(50, 30);
    // Dragging left gives a negative width. The item turns it into its minimum width, and the
    // top-left stays at the press point instead of flipping.
    QTest::newRow("to the left") << QPointF(-40, 30) << QSizeF(-1, 30);
    QTest::newRow("upwards") << QPointF(40, -25) << QSizeF(40, -1);
}

void EllipseToolTest::dragSizesTheEllipse()
{
    QFETCH(QPointF, drag);
    QFETCH(QSizeF, size);
    LabelFixture fixture;
    startEllipseTool(fixture.scene());
    const QPointF start = fixture.onPaper(QPointF(40, 40));
    fixture.press(start);
    // A move to the midpoint is sent first, so the ellipse passes through an intermediate size
    // before the final move and release.
    fixture.move(start + drag / 2);
    fixture.move(start + drag);
    fixture.release(start + drag);

    EllipseItem *ellipse = ellipsesOn(fixture.paper()).value(0);
    QVERIFY(ellipse);
    const QSizeF minimum = ellipse->getMinimumSize();
    // Rows holding -1 are compared against getMinimumSize instead of a fixed number.
    QCOMPARE(ellipse->w(), size.width() < 0 ? minimum.width() : size.width());
    QCOMPARE(ellipse->h(), size.height() < 0 ? minimum.height() : size.height());
    QCOMPARE(ellipse->sceneBoundingRect().topLeft(), start);
}

void EllipseToolTest::creationIsOneUndoStep()
{
    LabelFixture fixture;
    startEllipseTool(fixture.scene());
    const QPointF start = fixture.onPaper(QPointF(10, 10));
    fixture.press(start);
    fixture.move(start + QPointF(30, 20));
    fixture.release(start + QPointF(30, 20));
    QUndoStack *stack = fixture.scene()->undoStack();
    // The press, the move and the release together push exactly one command.
    QCOMPARE(stack->count(), 1);
    EllipseItem *ellipse = ellipsesOn(fixture.paper()).value(0);
    QVERIFY(ellipse);

    // Undo takes the ellipse out of the scene without deleting it. The same pointer returns on
    // redo with its 30-pixel width intact.
    stack->undo();
    QVERIFY(ellipsesOn(fixture.paper()).isEmpty());
    QVERIFY(!ellipse->scene());
    stack->redo();
    QCOMPARE(ellipsesOn(fixture.paper()), QList<EllipseItem *>{ellipse});
    QCOMPARE(ellipse->w(), 30.0);
}

void EllipseToolTest::toolServesOneItemThenSelects()
{
    LabelFixture fixture;
    startEllipseTool(fixture.scene());
    const QPointF first = fixture.onPaper(QPointF(10, 10));
    fixture.press(first);
    fixture.move(first + QPointF(40, 40));
    fixture.release(first + QPointF(40, 40));
    QCOMPARE(fixture.scene()->operateMode(), int(GraphicsScene::SelectMode));

    // The next press on the canvas selects instead of creating.
    fixture.press(first + QPointF(20, 20));
    fixture.release(first + QPointF(20, 20));
    // Had the tool stayed armed, this press would have created a second ellipse, so the count
    // staying at 1 shows the mode change.
    QCOMPARE(ellipsesOn(fixture.paper()).size(), 1);
}

void EllipseToolTest::newEllipseOnTopOfTheOthers()
{
    LabelFixture fixture;
    fixture.addEllipse(QRectF(0, 0, 20, 20))->setZValue(1);
    fixture.addEllipse(QRectF(30, 0, 20, 20))->setZValue(2);
    startEllipseTool(fixture.scene());
    const QPointF click = fixture.onPaper(QPointF(60, 60));
    fixture.press(click);
    fixture.release(click);
    // The existing ellipses sit at z 1 and 2. The new one is placed one above the highest, at 3,
    // and as the top item it comes third in stacking order.
    EllipseItem *created = ellipsesOn(fixture.paper()).value(2);
    QVERIFY(created);
    QCOMPARE(created->zValue(), 3.0);
}

void EllipseToolTest::onATurnedPaperTheEllipseTurnsBack()
{
    LabelFixture fixture;
    fixture.paper()->setRotate(90);
    startEllipseTool(fixture.scene());
    const QPointF start = fixture.onPaper(QPointF(40, 40));
    fixture.press(start);
    fixture.move(start + QPointF(30, 20));
    fixture.release(start + QPointF(30, 20));
    EllipseItem *ellipse = ellipsesOn(fixture.paper()).value(0);
    QVERIFY(ellipse);
    // The paper is turned 90 degrees and the ellipse 270, so together they make a full 360.
    QCOMPARE(ellipse->rotation(), 270.0);
}

void EllipseToolTest::unfilledEllipseLetsClicksThroughItsMiddle()
{
    LabelFixture fixture;
    // The third argument, 0 versus 1, is the only difference between the two ellipses.
    EllipseItem *unfilled = fixture.addEllipse(QRectF(10, 10, 60, 40), nullptr, 0);
    EllipseItem *filled = fixture.addEllipse(QRectF(90, 10, 60, 40), nullptr, 1);
    // items(point) tests each item's shape, so whether the centre counts as a hit depends on
    // whether the interior belongs to that shape.
    const QList<QGraphicsItem *> atUnfilled = fixture.scene()->items(unfilled->sceneBoundingRect().center());
    const QList<QGraphicsItem *> atFilled = fixture.scene()->items(filled->sceneBoundingRect().center());
    QVERIFY(!atUnfilled.contains(unfilled));
    QVERIFY(atFilled.contains(filled));
    // The stroke and the corners outside the ellipse still catch the pointer.
    const QPointF onStroke = unfilled->mapToScene(
        QPointF(unfilled->boundingRect().left() + 1, unfilled->boundingRect().center().y()));
    QVERIFY(fixture.scene()->items(onStroke).contains(unfilled));
    QVERIFY(
        fixture.scene()->items(unfilled->sceneBoundingRect().topLeft() + QPointF(1, 1)).contains(unfilled));
}

TESSRA_TEST(EllipseToolTest)
#include "EllipseToolTest.moc"
