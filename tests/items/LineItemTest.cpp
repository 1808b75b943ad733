/*
 * Checks line items end to end. Checks cover angle snapping, dragging either end, making lines
 * with the line tool, the minimum item size, undo of drags, locking, the red out-of-paper overdraw
 * and the 1-bit printer picture. Helpers create lines from paper-relative records and turn paper
 * points into scene positions with onPaper before sending mouse events through the fixture. Angles
 * are in degrees, counter-clockwise on screen, so a positive angle points up, where y shrinks.
 */
#include "EllipseItem.h"
#include "GraphicsScene.h"
#include "LabelFixture.h"
#include "LineItem.h"
#include "PaperItem.h"
#include "TestRegistry.h"

#include <QPainter>
#include <QTest>
#include <QUndoStack>
#include <cmath>

namespace {

// The default line starts at (40,60) in paper terms and runs 80 units to the right, so its end is
// (120,60).
const QPointF kStart(40, 60);
const double kLength = 80;

LineItem *addLine(const LabelFixture &fixture, const QPointF &start = kStart, double angle = 0,
                  double length = kLength)
{
    LineItemProperty record;
    record.l = start.x();
    record.t = start.y();
    record.lineStartX = start.x();
    record.lineStartY = start.y();
    record.lineAngle = angle;
    record.lineLength = length;
    auto *line = new LineItem(fixture.paper());
    // fitSizeToLine runs after initProperty, so it works from the geometry just applied.
    line->initProperty(record);
    line->fitSizeToLine();
    return line;
}

QPointF along(double degrees, double length)
{
    const double radians = degrees * M_PI / 180;
    // The sine is negated because scene y grows downward. So along(90,10) is about (0,-10),
    // straight up, and along(45,100) is about (70.71,-70.71).
    return length * QPointF(std::cos(radians), -std::sin(radians));
}

QList<LineItem *> linesOn(const PaperItem *paper)
{
    QList<LineItem *> lines;
    // Only direct children of the paper are collected, in childItems order. Lines inside a group
    // are not returned.
    for (QGraphicsItem *item : paper->childItems())
        if (auto *line = qobject_cast<LineItem *>(item->toGraphicsObject()))
            lines.append(line);
    return lines;
}

void startLineTool(GraphicsScene *scene)
{
    // The scene goes back to SelectMode after creating one item (as
    // clickWithTheToolGivesTheDefaultLine checks), so every new line needs this call again.
    scene->setCreateItemType(1);
    scene->setOperateMode(GraphicsScene::CreateMode);
}

// Grabs an end of the line (a pixel inward, on its stroke) and drags it to
// the paper point.
void dragEnd(LabelFixture &fixture, LineItem *line, bool start, const QPointF &to)
{
    const QPointF end = start ? line->lineStart() : line->lineEnd();
    // The grab point sits one unit inside the chosen end, along the line. For the default line's
    // end at (120,60) that is (119,60), and for its start it is (41,60).
    const QPointF inward = along(line->lineAngle(), 1) * (start ? 1 : -1);
    fixture.hover(fixture.onPaper(end + inward));
    fixture.press(fixture.onPaper(end + inward));
    // The drag passes through the midpoint before the target, giving the scene an intermediate
    // move.
    fixture.move(fixture.onPaper((end + to) / 2));
    fixture.move(fixture.onPaper(to));
    fixture.release(fixture.onPaper(to));
}

bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < tolerance;
}

// Whether the painted line shows the warning red anywhere (blended with the
// black stroke under it, so by hue rather than exact value).
bool paintsRed(LineItem *line)
{
    // The picture is 10 units larger than the item on every side. The painter first shifts to that
    // area, then adds the item's scene transform, so the item paints where it sits in the scene.
    const QRectF area = line->sceneBoundingRect().adjusted(-10, -10, 10, 10);
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    painter.setTransform(line->sceneTransform(), true);
    line->paint(&painter, nullptr, nullptr);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) - qGreen(image.pixel(x, y)) > 60)
                return true;
    return false;
}

} // namespace

class LineItemTest : public QObject
{
    Q_OBJECT

private slots:
    void anglesSnapOnlyWithinTheLimit_data();
    void anglesSnapOnlyWithinTheLimit();
    void draggedEndSnapsToTheAxes_data();
    void draggedEndSnapsToTheAxes();
    void startDraggedPastTheEndReversesTheLine();
    void clickWithTheToolGivesTheDefaultLine_data();
    void clickWithTheToolGivesTheDefaultLine();
    void shortToolDragGivesADefaultLengthLine();
    void drawnLineTakesItsMinimumSize();
    void dragUndoRestoresEveryMovedLineAndItem();
    void endDragIsOneUndoStep();
    void lockedLineIgnoresDrags();
    void lineOutsideThePaperIsOverdrawnInRed();
    void printerPictureRunsCornerToCornerInset();
    void verticalPrinterPictureRunsDownTheMiddle();
};

void LineItemTest::anglesSnapOnlyWithinTheLimit_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("snaps");
    QTest::addColumn<double>("result");
    // The snap limit lies below 2 degrees: 1.9 and 1.5 away from an axis snap, 2.0 does not. Near
    // 360 the result is 0.
    QTest::newRow("1.9 to 0") << 1.9 << true << 0.0;
    QTest::newRow("2.0 stays") << 2.0 << false << 2.0;
    QTest::newRow("88.5 to 90") << 88.5 << true << 90.0;
    QTest::newRow("92 stays") << 92.0 << false << 92.0;
    QTest::newRow("181.99 to 180") << 181.99 << true << 180.0;
    QTest::newRow("268.1 to 270") << 268.1 << true << 270.0;
    QTest::newRow("358.5 to 0, not 360") << 358.5 << true << 0.0;
    QTest::newRow("45 stays") << 45.0 << false << 45.0;
}

void LineItemTest::anglesSnapOnlyWithinTheLimit()
{
    // snapAngle changes its argument in place and returns whether it snapped, so both the return
    // value and angle are checked.
    QFETCH(double, angle);
    QFETCH(bool, snaps);
    QFETCH(double, result);
    QCOMPARE(LineItem::snapAngle(angle), snaps);
    QCOMPARE(angle, result);
}

void LineItemTest::draggedEndSnapsToTheAxes_data()
{
    QTest::addColumn<double>("dragged");
    QTest::addColumn<double>("expected");
    QTest::newRow("just above horizontal") << 1.9 << 0.0;
    // A negative drag puts the target just below the horizontal, and it still snaps to 0.
    QTest::newRow("just below horizontal") << -1.9 << 0.0;
    QTest::newRow("near vertical") << 91.5 << 90.0;
    QTest::newRow("beyond the limit") << 2.05 << 2.05;
    QTest::newRow("slanted") << 30.0 << 30.0;
}

void LineItemTest::draggedEndSnapsToTheAxes()
{
    QFETCH(double, dragged);
    QFETCH(double, expected);
    LabelFixture fixture;
    LineItem *line = addLine(fixture);
    // The target lies 100 from the start at the dragged angle. For 30 degrees that is about
    // (126.60,10).
    const QPointF target = kStart + along(dragged, 100);
    dragEnd(fixture, line, false, target);

    QVERIFY(std::fabs(line->lineAngle() - expected) < 1e-6);
    QVERIFY(std::fabs(line->lineLength() - 100) < 1e-6);
    // The start stays; the end lies along the (snapped) angle at the dragged length.
    QCOMPARE(line->lineStart(), kStart);
    QVERIFY(near(line->lineEnd(), kStart + along(expected, 100)));
    QVERIFY(near(line->itemLine().p2(), line->mapFromScene(fixture.onPaper(line->lineEnd()))));
    // The item position stays on the start point after an end drag.
    QCOMPARE(line->pos(), kStart);
    if (expected == 0) {
        // A horizontal result gives an end y exactly on the start's y and an item height at the
        // line's minimum size.
        QCOMPARE(line->lineEndY(), kStart.y());
        QCOMPARE(line->h(), line->getMinimumSize().height());
    }
}

void LineItemTest::startDraggedPastTheEndReversesTheLine()
{
    LabelFixture fixture;
    LineItem *line = addLine(fixture);
    const QPointF end = line->lineEnd();
    // The end is at (120,60) and the start is dragged to (150,60), past it. The line flips to 180
    // degrees with a length of 30, and the old end stays put.
    dragEnd(fixture, line, true, end + QPointF(30, 0));
    QCOMPARE(line->lineAngle(), 180.0);
    QVERIFY(std::fabs(line->lineLength() - 30) < 1e-9);
    QVERIFY(near(line->lineEnd(), end));
    QCOMPARE(line->lineStart(), end + QPointF(30, 0));
    // Property l follows the new start: 150.
    QCOMPARE(line->property("l").toDouble(), end.x() + 30);
    // The release makes the position the start point again.
    QCOMPARE(line->pos(), end + QPointF(30, 0));
}

void LineItemTest::clickWithTheToolGivesTheDefaultLine_data()
{
    QTest::addColumn<int>("paperRotate");
    QTest::addColumn<QPointF>("direction");
    // On turned paper, the default line takes the paper's rotation as its angle, 90, which points
    // up.
    QTest::newRow("paper upright: to the right") << 0 << QPointF(1, 0);
    QTest::newRow("paper turned: upwards") << 90 << QPointF(0, -1);
}

void LineItemTest::clickWithTheToolGivesTheDefaultLine()
{
    QFETCH(int, paperRotate);
    QFETCH(QPointF, direction);
    LabelFixture fixture;
    fixture.paper()->setRotate(paperRotate);
    startLineTool(fixture.scene());
    const QPointF click(30, 25);
    fixture.press(fixture.onPaper(click));
    fixture.release(fixture.onPaper(click));

    const QList<LineItem *> lines = linesOn(fixture.paper());
    QCOMPARE(lines.size(), 1);
    LineItem *line = lines.first();
    QCOMPARE(line->lineLength(), LineItem::kClickLength);
    QCOMPARE(line->lineAngle(), double(paperRotate));
    QCOMPARE(line->lineStart(), click);
    QCOMPARE(line->pos(), click);
    QVERIFY(near(line->lineEnd(), click + direction * LineItem::kClickLength));
    QCOMPARE(line->linewidth(), 0.5);
    QVERIFY(line->isSelected());
    // Creating the line is a single undo entry, and the tool hands back to selection.
    QCOMPARE(fixture.scene()->undoStack()->count(), 1);
    QCOMPARE(fixture.scene()->operateMode(), int(GraphicsScene::SelectMode));
}

void LineItemTest::shortToolDragGivesADefaultLengthLine()
{
    LabelFixture fixture;
    startLineTool(fixture.scene());
    const QPointF from = fixture.onPaper(QPointF(30, 25));
    fixture.press(from);
    fixture.move(from + QPointF(3, 4));
    fixture.release(from + QPointF(3, 4));
    LineItem *line = linesOn(fixture.paper()).value(0);
    QVERIFY(line);
    QCOMPARE(line->lineLength(), LineItem::kClickLength);
    // The end is the start plus (30,40): the drag's (3,4) direction scaled to a length of 50,
    // which is the default click length.
    QVERIFY(near(line->lineEnd(), QPointF(30, 25) + QPointF(30, 40), 1e-9));
}

void LineItemTest::drawnLineTakesItsMinimumSize()
{
    LabelFixture fixture;
    startLineTool(fixture.scene());
    const QPointF from = fixture.onPaper(QPointF(10, 20));
    fixture.press(from);
    fixture.move(from + QPointF(60, 0));
    fixture.release(from + QPointF(60, 0));
    startLineTool(fixture.scene());
    const QPointF down = fixture.onPaper(QPointF(10, 40));
    fixture.press(down);
    fixture.move(down + QPointF(0, 60));
    fixture.release(down + QPointF(0, 60));

    const QList<LineItem *> lines = linesOn(fixture.paper());
    QCOMPARE(lines.size(), 2);
    // The lines come back in creation order, horizontal first.
    LineItem *horizontal = lines.at(0);
    LineItem *vertical = lines.at(1);
    QCOMPARE(horizontal->w(), 60.0);
    // Not its stroke width: 1.5 mm tall, and a vertical line 2 mm wide.
    QCOMPARE(horizontal->h(), LabelFixture::px(1.5));
    QCOMPARE(vertical->w(), LabelFixture::px(2));
    QCOMPARE(vertical->h(), 60.0);
    QCOMPARE(vertical->lineAngle(), 270.0);
}

void LineItemTest::dragUndoRestoresEveryMovedLineAndItem()
{
    LabelFixture fixture;
    LineItem *dragged = addLine(fixture);
    LineItem *other = addLine(fixture, QPointF(30, 20), 45, 40);
    EllipseItem *ellipse = fixture.addEllipse(QRectF(100, 10, 30, 20));
    const QPointF otherStart = other->lineStart();
    const QPointF ellipsePos = ellipse->pos();
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(dragged), static_cast<QGraphicsItem *>(other),
                                static_cast<QGraphicsItem *>(ellipse)})
        item->setSelected(true);

    // The grip is on the dragged line's midpoint, (80,60) in paper terms, right on its stroke.
    const QPointF grip = fixture.onPaper(kStart + along(0, kLength / 2));
    fixture.drag(grip, grip + QPointF(15, 7));
    const QPointF shift(15, 7);
    QCOMPARE(dragged->lineStart(), kStart + shift);
    QCOMPARE(dragged->pos(), kStart + shift);
    QVERIFY(near(dragged->lineEnd(), kStart + along(0, kLength) + shift));
    QCOMPARE(other->lineStart(), otherStart + shift);
    QCOMPARE(ellipse->pos(), ellipsePos + shift);
    QCOMPARE(dragged->lineLength(), kLength);

    QUndoStack *stack = fixture.scene()->undoStack();
    // The whole group move is one undo step. Undo restores each item, including the line's l
    // property, and redo moves them all again.
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(dragged->lineStart(), kStart);
    QCOMPARE(dragged->pos(), kStart);
    QVERIFY(near(dragged->lineEnd(), kStart + along(0, kLength)));
    QCOMPARE(dragged->property("l").toDouble(), kStart.x());
    QCOMPARE(other->lineStart(), otherStart);
    QCOMPARE(other->pos(), otherStart);
    QCOMPARE(ellipse->pos(), ellipsePos);
    stack->redo();
    QCOMPARE(dragged->lineStart(), kStart + shift);
    QCOMPARE(other->lineStart(), otherStart + shift);
    QCOMPARE(ellipse->pos(), ellipsePos + shift);
}

void LineItemTest::endDragIsOneUndoStep()
{
    LabelFixture fixture;
    LineItem *line = addLine(fixture);
    // The item width is saved so undo can be checked to restore the size as well as the line
    // itself.
    const double width = line->w();
    dragEnd(fixture, line, false, kStart + along(30, 120));
    QVERIFY(std::fabs(line->lineAngle() - 30) < 1e-9);
    QUndoStack *stack = fixture.scene()->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(line->lineAngle(), 0.0);
    QCOMPARE(line->lineLength(), kLength);
    QCOMPARE(line->w(), width);
    QCOMPARE(line->pos(), kStart);
    QVERIFY(near(line->lineEnd(), kStart + along(0, kLength)));
    stack->redo();
    QVERIFY(std::fabs(line->lineLength() - 120) < 1e-9);
}

void LineItemTest::lockedLineIgnoresDrags()
{
    LabelFixture fixture;
    LineItem *line = addLine(fixture);
    line->setLock(true);
    // The lock is checked for both an end drag and a body drag, and neither one leaves an undo
    // entry.
    dragEnd(fixture, line, false, kStart + along(30, 120));
    const QPointF grip = fixture.onPaper(kStart + along(0, kLength / 2));
    fixture.drag(grip, grip + QPointF(20, 20));
    QCOMPARE(line->lineAngle(), 0.0);
    QCOMPARE(line->lineLength(), kLength);
    QCOMPARE(line->lineStart(), kStart);
    QCOMPARE(line->pos(), kStart);
    QCOMPARE(fixture.scene()->undoStack()->count(), 0);
}

void LineItemTest::lineOutsideThePaperIsOverdrawnInRed()
{
    LabelFixture fixture;
    LineItem *inside = addLine(fixture, QPointF(10, 30));
    // Starting at x -1 does not yet paint red, while -1.5 does. Turning the warning flag off
    // removes the overdraw even though the line is still outside.
    LineItem *oneOut = addLine(fixture, QPointF(-1, 50));
    LineItem *further = addLine(fixture, QPointF(-1.5, 70));
    QVERIFY(!paintsRed(inside));
    QVERIFY(!paintsRed(oneOut));
    QVERIFY(paintsRed(further));
    further->setOutOfPaperWarning(false);
    QVERIFY(!paintsRed(further));
}

void LineItemTest::printerPictureRunsCornerToCornerInset()
{
    LabelFixture fixture;
    // The line rises from (20,90) at 45 degrees over 100 units, ending near (90.71,19.29). Its
    // picture therefore runs from bottom-left to top-right.
    LineItem *line = addLine(fixture, QPointF(20, 90), 45, 100);
    const QImage image = line->getItemImage(8);
    QCOMPARE(image.format(), QImage::Format_Mono);
    const QRectF source = line->sceneBoundingRect();
    // The expected size truncates the dot counts rather than rounding them.
    QCOMPARE(image.size(), QSize(int(8 * source.width() * 25.4 / LabelFixture::kDpi),
                                 int(8 * source.height() * 25.4 / LabelFixture::kDpi)));
    const int w = image.width();
    const int h = image.height();
    auto black = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // From bottom-left to top-right, ends inset by 0.67 of the 4-dot pen.
    QVERIFY(black(w / 2, h / 2));
    QVERIFY(black(4, h - 4));
    QVERIFY(black(w - 4, 4));
    QVERIFY(!black(0, 0));
    QVERIFY(!black(w - 1, h - 1));
    // A quarter of the way across from the top-left is off the diagonal, so it must stay white.
    QVERIFY(!black(w / 4, h / 4));
    const QByteArray bmp = line->getItemBmpData(8);
    QVERIFY(bmp.startsWith("BM"));
}

void LineItemTest::verticalPrinterPictureRunsDownTheMiddle()
{
    LabelFixture fixture;
    LineItem *line = addLine(fixture, QPointF(60, 100), 90, 80);
    line->setLinewidth(1);
    const QImage image = line->getItemImage(12);
    const int middle = image.width() / 2;
    // 80 units at 12 dots per mm is 80 × 12 × 25.4 / 96 = 254 dots, so at least 253 rows are
    // required.
    QVERIFY(image.height() >= 80 * 12 * 25.4 / LabelFixture::kDpi - 1);
    // No inset along the axes: the stroke reaches both ends.
    for (int y : {0, image.height() / 2, image.height() - 1})
        QVERIFY(qGray(image.pixel(middle, y)) < 128);
}

// The test class declares Q_OBJECT inside this source file, so its moc output is included right
// after.
TESSRA_TEST(LineItemTest)
#include "LineItemTest.moc"
