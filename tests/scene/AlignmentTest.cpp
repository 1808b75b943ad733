/*
 * Exercises the scene's alignment and equal-spacing commands on rectangles, turned text, a turned
 * paper and a group holding a line. Each test function gets a fresh SceneViewFixture from init, so
 * undo stacks and items never carry over, and cleanup destroys it. threeInARow builds the usual
 * selection: widths 10, 20 and 30 at x 0, 50 and 100, rising by 20 in y, and selected out of x
 * order. Each test runs one operation, checks positions in the paper's frame, then counts undo
 * steps or undoes and compares a LabelSnapshot with the state before.
 */
#include "EditingSupport.h"
#include "LabelSnapshot.h"
#include "LineItem.h"
#include "TestRegistry.h"

#include <QTest>
#include <map>
#include <memory>

using namespace EditingSupport;

// Alignment and equal spacing of the selection by scene bounding rectangles,
// each a single undo step that leaves locked items in place.
class AlignmentTest : public QObject
{
    Q_OBJECT

private slots:
    // Built before every test function, so every test starts with an empty paper and an empty undo
    // stack.
    void init() { m_fixture = std::make_unique<SceneViewFixture>(EditingSupport::paper(96, 0, 80, 60)); }
    void cleanup() { m_fixture.reset(); }

    void equalSpacing_data();
    void equalSpacing();
    void twoItemsAreNoSpacingStep();
    void alignmentTable_data();
    void alignmentTable();
    void singleItemAlignsToTheLabel();
    void turnedTextAlignsByItsOutline();
    void turnedPaperMenuRunsTheScreenAlignment();
    void groupHoldingALineMovesWholeAndUndoesWhole();
    void nothingToMoveIsNoStep();

private:
    GraphicsScene *scene() const { return m_fixture->scene(); }
    PaperItem *paper() const { return m_fixture->paper(); }
    QUndoStack *stack() const { return scene()->undoStack(); }
    QList<RectItem *> threeInARow(bool lockMiddle = false)
    {
        // Only the middle rectangle gets the lockMiddle argument; the outer two are always created
        // free.
        QList<RectItem *> items{rect(paper(), QRectF(0, 20, 10, 10)),
                                rect(paper(), QRectF(50, 40, 20, 10), lockMiddle),
                                rect(paper(), QRectF(100, 60, 30, 10))};
        // Selected out of their order along x.
        select(scene(), {items.at(2), items.at(0), items.at(1)});
        return items;
    }

    std::unique_ptr<SceneViewFixture> m_fixture;
};

void AlignmentTest::equalSpacing_data()
{
    QTest::addColumn<bool>("lockMiddle");
    QTest::addColumn<QList<double>>("ends");
    // Widths 10, 20, 30 at 0, 50, 100: the span is 130, the widths 60, so
    // the gap is 35. A locked middle item stays and the next one follows it.
    QTest::newRow("free") << false << QList<double>{0, 45, 100};
    // Locked middle: it stays at 50 and spans to 70, so the last one starts at 70 + 35 = 105.
    // Free: 0 + 10 + 35 = 45, then 45 + 20 + 35 = 100.
    QTest::newRow("locked middle") << true << QList<double>{0, 50, 105};
}

void AlignmentTest::equalSpacing()
{
    QFETCH(bool, lockMiddle);
    QFETCH(QList<double>, ends);
    const QList<RectItem *> items = threeInARow(lockMiddle);
    // sceneBoundingRect is in scene coordinates while the items were placed relative to the paper,
    // so the paper's top left is subtracted before comparing.
    const QPointF origin = paper()->boundingRect().topLeft();
    scene()->horEqualSpacing();
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->sceneBoundingRect().x() - origin.x(), ends.at(i));
        // Horizontal spacing must leave y alone: 20, 40, 60.
        QCOMPARE(items.at(i)->y(), 20.0 + 20 * i);
    }
    QCOMPARE(stack()->count(), 1);
    // One undo restores both moved items to their original x.
    stack()->undo();
    QCOMPARE(items.at(1)->x(), 50.0);
    QCOMPARE(items.at(2)->x(), 100.0);
}

void AlignmentTest::twoItemsAreNoSpacingStep()
{
    RectItem *a = rect(paper(), QRectF(0, 0, 10, 10));
    RectItem *b = rect(paper(), QRectF(50, 0, 10, 10));
    select(scene(), {a, b});
    scene()->horEqualSpacing();
    scene()->verEqualSpacing();
    // Two items leave no inner gap to even out, so neither direction pushes a step.
    QCOMPARE(stack()->count(), 0);
    QCOMPARE(b->x(), 50.0);
}

void AlignmentTest::alignmentTable_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QList<QPointF>>("ends");
    // The three items span x 0 … 130 and y 20 … 70.
    QTest::newRow("left") << "leftAlignment" << QList<QPointF>{{0, 20}, {0, 40}, {0, 60}};
    // Right edge 130: widths 10, 20 and 30 give x 120, 110 and 100. Centre x is 65, giving 60, 55
    // and 50; centre y is 45, giving y 40 for the 10-high items; bottom is 70 - 10 = 60.
    QTest::newRow("right") << "rightAlignment" << QList<QPointF>{{120, 20}, {110, 40}, {100, 60}};
    QTest::newRow("top") << "topAlignment" << QList<QPointF>{{0, 20}, {50, 20}, {100, 20}};
    QTest::newRow("bottom") << "bottomAlignment" << QList<QPointF>{{0, 60}, {50, 60}, {100, 60}};
    QTest::newRow("centre x") << "horCenterAlignment" << QList<QPointF>{{60, 20}, {55, 40}, {50, 60}};
    QTest::newRow("centre y") << "verCenterAlignment" << QList<QPointF>{{0, 40}, {50, 40}, {100, 40}};
}

void AlignmentTest::alignmentTable()
{
    QFETCH(QString, operation);
    QFETCH(QList<QPointF>, ends);
    const QList<RectItem *> items = threeInARow();
    const LabelSnapshot before = LabelSnapshot::of(paper());
    // Maps each row's name to its member function; at() throws on a name that is not listed.
    const auto operations = std::map<QString, void (GraphicsScene::*)()>{
        {"leftAlignment", &GraphicsScene::leftAlignment},
        {"rightAlignment", &GraphicsScene::rightAlignment},
        {"topAlignment", &GraphicsScene::topAlignment},
        {"bottomAlignment", &GraphicsScene::bottomAlignment},
        {"horCenterAlignment", &GraphicsScene::horCenterAlignment},
        {"verCenterAlignment", &GraphicsScene::verCenterAlignment},
    };
    (scene()->*operations.at(operation))();
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->pos(), ends.at(i));
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    // The whole paper state after the single undo must equal the state captured before the
    // operation.
    QCOMPARE(LabelSnapshot::of(paper()), before);
}

void AlignmentTest::singleItemAlignsToTheLabel()
{
    RectItem *item = rect(paper(), QRectF(10, 10, 40, 20));
    select(scene(), {item});
    // With one item selected, the reference is the paper's bounds rather than the selection's.
    const QRectF label = paper()->boundingRect();
    scene()->rightAlignment();
    QCOMPARE(item->sceneBoundingRect().right(), label.right());
    scene()->horCenterAlignment();
    QCOMPARE(item->sceneBoundingRect().center().x(), label.center().x());
    // Each of the two alignments is its own undo step.
    QCOMPARE(stack()->count(), 2);
}

void AlignmentTest::turnedTextAlignsByItsOutline()
{
    TextItem *turned = text(paper(), QPointF(100, 80), QStringLiteral("turned"));
    turned->setItemRotation(90);
    RectItem *other = rect(paper(), QRectF(20, 10, 30, 30));
    select(scene(), {turned, other});
    scene()->leftAlignment();
    // Alignment compares scene bounding rectangles, so the turned text lines up by its rotated
    // outline.
    QCOMPARE(turned->sceneBoundingRect().left(), other->sceneBoundingRect().left());
    // The outline is the turned one: its width is the text's height.
    QCOMPARE(turned->sceneBoundingRect().width(), turned->h());
}

void AlignmentTest::turnedPaperMenuRunsTheScreenAlignment()
{
    // The paper is turned before the items are built, so all three sit on a turned label.
    paper()->setRotate(90);
    const QList<RectItem *> items = threeInARow();
    // On a turned paper the screen's top is the scene's left.
    scene()->topAlignmentActionSlot(false);
    for (RectItem *item : items)
        QCOMPARE(item->x(), 0.0);
    // Undo returns the items to x 0, 50 and 100 before the spacing slot runs.
    stack()->undo();
    scene()->horSameActionSlot(false); // spreads along the scene's y
    QCOMPARE(items.at(0)->x(), 0.0);
    QCOMPARE(items.at(1)->x(), 50.0);
    QCOMPARE(items.at(1)->y(), 40.0); // evenly between 20 and 60 already
    QCOMPARE(stack()->count(), 1);    // nothing moved, so no step
}

void AlignmentTest::groupHoldingALineMovesWholeAndUndoesWhole()
{
    LineItem *line = LabelBuilder::line(paper(), QPointF(60, 60), 0, 40);
    GroupItem *group =
        LabelBuilder::group(paper(), {line, LabelBuilder::ellipse(paper(), QRectF(60, 70, 20, 20))});
    group->setItemRotation(90);
    RectItem *above = rect(paper(), QRectF(0, 0, 20, 20));
    // The stacking order is renumbered first so that zGroup is a settled value to compare against
    // after the move.
    StackingOrder::renumber(paper());
    select(scene(), {group, above});
    const LabelSnapshot before = LabelSnapshot::of(paper(), {"lineStartX", "lineStartY"});
    const double zGroup = group->zValue();
    const QPointF start = line->lineStart();
    // Taken before aligning: how far the group's left edge must travel to meet the rectangle's.
    const double shift = above->sceneBoundingRect().left() - group->sceneBoundingRect().left();

    scene()->leftAlignment();
    QCOMPARE(group->sceneBoundingRect().left(), above->sceneBoundingRect().left());
    // One block: its turn and its place in the stacking order stay.
    QCOMPARE(group->rotation(), 90.0);
    QCOMPARE(group->zValue(), zGroup);
    QCOMPARE(line->parentItem(), group);
    // The child line's start moves by the same shift in x only, so the group travelled as one
    // block.
    QCOMPARE(line->lineStart(), start + QPointF(shift, 0));
    // Two undo and redo cycles show the step can be repeated without drifting.
    for (int cycle = 0; cycle < 2; ++cycle) {
        stack()->undo();
        QCOMPARE(LabelSnapshot::of(paper(), {"lineStartX", "lineStartY"}), before);
        stack()->redo();
        QCOMPARE(line->lineStart(), start + QPointF(shift, 0));
    }
}

void AlignmentTest::nothingToMoveIsNoStep()
{
    // With nothing selected yet, this call must push no step; the pair below is already aligned,
    // so the final count of 0 covers both calls.
    scene()->leftAlignment();
    RectItem *a = rect(paper(), QRectF(0, 0, 10, 10));
    RectItem *b = rect(paper(), QRectF(0, 30, 10, 10));
    select(scene(), {a, b});
    scene()->leftAlignment(); // already aligned
    QCOMPARE(stack()->count(), 0);
}

TESSRA_TEST(AlignmentTest)
#include "AlignmentTest.moc"
