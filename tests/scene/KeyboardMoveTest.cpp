/*
 * Checks keyboard editing in the scene. Arrows move the selected unlocked items by 1 mm,
 * Ctrl+arrow by 0.05 mm, and Shift+arrow resizes by 0.05 mm, with each step converted to pixels at
 * the paper's dpi. On a paper turned 90° each arrow maps to the scene direction that shows on
 * screen. Each press pushes one undo step, and undo and redo must restore the exact geometry.
 * Other tests cover locked items, lines whose start moves while their length and angle stay, keys
 * that must do nothing, and Tab selecting the next item in stacking order. Each test calls open to
 * build its own fixture, and cleanup drops it.
 */
#include "EditingSupport.h"
#include "LineItem.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace EditingSupport;

namespace {

QRectF geometryOf(const BaseItem *item)
{
    // Built from the position and the item's own w and h rather than its bounding rect, so a
    // rotated item still reads its own width and height.
    return QRectF(item->pos(), QSizeF(item->w(), item->h()));
}

} // namespace

// Arrow keys move, nudge and resize the selected unlocked items along the
// arrow as the screen shows it, one undo step per press; Tab walks the items.
class KeyboardMoveTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_fixture.reset(); }

    void stepsAreMillimetresAtThePaperResolution_data();
    void stepsAreMillimetresAtThePaperResolution();
    void shiftRightAcrossAQuarterTurnShrinksTheHeight();
    void lockedItemsStayOutOfTheStep();
    void lineStartsFollowAlsoInsideAMovedGroup();
    void keysThatMoveNothingAddNoStep();
    void tabWalksTheStackingOrderAndWraps();

private:
    GraphicsScene *scene() const { return m_fixture->scene(); }
    PaperItem *paper() const { return m_fixture->paper(); }
    QUndoStack *stack() const { return scene()->undoStack(); }
    // There is no init, so every test calls this before scene() or paper() can be used.
    void open(double dpi, int rotate = 0)
    {
        m_fixture = std::make_unique<SceneViewFixture>(EditingSupport::paper(dpi, rotate));
    }

    std::unique_ptr<SceneViewFixture> m_fixture;
};

void KeyboardMoveTest::stepsAreMillimetresAtThePaperResolution_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("rotate");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("millimetres");
    // Expected change in steps: position x, y, then width, height.
    QTest::addColumn<QRectF>("change");

    // Each arrow's expected change, counted in steps, for both paper orientations; grows applies
    // to Shift and gives the width and height change instead of a move.
    struct Arrow
    {
        const char *name;
        int key;
        QPointF upright; // scene direction with the paper upright
        QPointF turned;  // and with the paper turned on screen
        QSizeF grows;    // Shift: width and height change, upright
        QSizeF growsTurned;
    };
    // For example, on the turned paper Right moves along scene (0, -1), and Shift+Right shrinks
    // the height by one step.
    const Arrow arrows[] = {
        {"Up", Qt::Key_Up, {0, -1}, {-1, 0}, {0, -1}, {-1, 0}},
        {"Down", Qt::Key_Down, {0, 1}, {1, 0}, {0, 1}, {1, 0}},
        {"Left", Qt::Key_Left, {-1, 0}, {0, 1}, {-1, 0}, {0, 1}},
        {"Right", Qt::Key_Right, {1, 0}, {0, -1}, {1, 0}, {0, -1}},
    };
    // 4 resolutions × 2 rotations × 4 arrows × 3 modifiers give 96 rows.
    for (double dpi : {72.0, 96.0, 102.0, 144.0}) {
        for (int rotate : {0, 90}) {
            for (const Arrow &arrow : arrows) {
                const QPointF move = rotate ? arrow.turned : arrow.upright;
                const QSizeF grow = rotate ? arrow.growsTurned : arrow.grows;
                const QByteArray tag =
                    QByteArray::number(dpi) + " dpi, " + QByteArray::number(rotate) + "° " + arrow.name;
                QTest::newRow(tag + " move") << dpi << rotate << arrow.key << int(Qt::NoModifier) << 1.0
                                             << QRectF(move.x(), move.y(), 0, 0);
                QTest::newRow(tag + " Ctrl") << dpi << rotate << arrow.key << int(Qt::ControlModifier) << 0.05
                                             << QRectF(move.x(), move.y(), 0, 0);
                QTest::newRow(tag + " Shift") << dpi << rotate << arrow.key << int(Qt::ShiftModifier) << 0.05
                                              << QRectF(0, 0, grow.width(), grow.height());
            }
        }
    }
}

void KeyboardMoveTest::stepsAreMillimetresAtThePaperResolution()
{
    QFETCH(double, dpi);
    QFETCH(int, rotate);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(double, millimetres);
    QFETCH(QRectF, change);
    open(dpi, rotate);
    RectItem *item = rect(paper(), QRectF(40, 40, 60, 50));
    select(scene(), {item});
    const QRectF before = geometryOf(item);
    // change counts steps, so each of its parts is scaled by the row's millimetres converted to
    // pixels at this dpi.
    const double s = UnitConversion::itemMMToPixel(millimetres, dpi);

    EditingSupport::key(scene(), key, Qt::KeyboardModifiers(modifiers));

    const QRectF after = geometryOf(item);
    // Exact == instead of QCOMPARE's fuzzy double compare: the geometry must change by exactly the
    // converted step, with no rounding in between.
    QVERIFY2(after.x() == before.x() + change.x() * s, qPrintable(QString::number(after.x() - before.x())));
    QVERIFY(after.y() == before.y() + change.y() * s);
    QVERIFY(after.width() == before.width() + change.width() * s);
    QVERIFY(after.height() == before.height() + change.height() * s);
    // One press makes one undo step, and undo and redo must give back each geometry exactly.
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QCOMPARE(geometryOf(item), before);
    stack()->redo();
    QCOMPARE(geometryOf(item), after);
}

void KeyboardMoveTest::shiftRightAcrossAQuarterTurnShrinksTheHeight()
{
    open(96);
    RectItem *item = rect(paper(), QRectF(40, 40, 60, 50));
    // With the item itself turned a quarter on an upright paper, Shift+Right changes the item's
    // height, not its width.
    item->setItemRotation(90);
    select(scene(), {item});
    key(scene(), Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(item->w() == 60);
    QVERIFY(item->h() == 50 - UnitConversion::itemMMToPixel(0.05, 96));
}

void KeyboardMoveTest::lockedItemsStayOutOfTheStep()
{
    open(96);
    RectItem *free = rect(paper(), QRectF(10, 10, 30, 30));
    RectItem *locked = rect(paper(), QRectF(60, 10, 30, 30), true);
    select(scene(), {free, locked});
    key(scene(), Qt::Key_Down);
    // The locked item stays at (60, 10) while the free one moves down one 1 mm step, and all of it
    // is still a single undo step.
    QCOMPARE(locked->pos(), QPointF(60, 10));
    QCOMPARE(free->pos(), QPointF(10, 10 + UnitConversion::itemMMToPixel(1, 96)));
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QCOMPARE(free->pos(), QPointF(10, 10));
    QCOMPARE(locked->pos(), QPointF(60, 10));
}

void KeyboardMoveTest::lineStartsFollowAlsoInsideAMovedGroup()
{
    open(96);
    // The arguments are start, angle and length: this line is at 30° and 60 long, and the group
    // member below is at 0° and 40 long.
    LineItem *line = LabelBuilder::line(paper(), QPointF(20, 20), 30, 60);
    LineItem *member = LabelBuilder::line(paper(), QPointF(20, 80), 0, 40);
    GroupItem *group =
        LabelBuilder::group(paper(), {member, LabelBuilder::ellipse(paper(), QRectF(70, 80, 20, 20))});
    const double s = UnitConversion::itemMMToPixel(1, 96);
    const double length = line->lineLength();
    const double angle = line->lineAngle();
    // A plain line and a group holding a line are selected together, so the move has to reach a
    // line nested inside a group.
    select(scene(), {line, group});
    key(scene(), Qt::Key_Right);
    QCOMPARE(line->lineStart(), QPointF(20 + s, 20));
    // Only the start moves; the length and the angle come through unchanged.
    QCOMPARE(line->lineLength(), length);
    QCOMPARE(line->lineAngle(), angle);
    QCOMPARE(member->lineStart(), QPointF(20 + s, 80));
    stack()->undo();
    QCOMPARE(line->lineStart(), QPointF(20, 20));
    QCOMPARE(member->lineStart(), QPointF(20, 80));
    stack()->redo();
    QCOMPARE(member->lineStart(), QPointF(20 + s, 80));
}

void KeyboardMoveTest::keysThatMoveNothingAddNoStep()
{
    open(96);
    RectItem *locked = rect(paper(), QRectF(60, 10, 30, 30), true);
    // Counts the scene's key signal, which fires even for presses that move nothing.
    QSignalSpy keys(scene(), &GraphicsScene::onKeyPressEventSignal);
    // Nothing selected; only a locked item; Ctrl+Shift matches no step.
    key(scene(), Qt::Key_Up);
    select(scene(), {locked});
    key(scene(), Qt::Key_Up);
    RectItem *item = rect(paper(), QRectF(10, 10, 30, 30));
    select(scene(), {item});
    // The item is selected and unlocked, but no step is defined for Ctrl+Shift.
    key(scene(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(item->pos(), QPointF(10, 10));
    // While a text is edited in place its editor owns the arrows.
    auto *editor = new QGraphicsTextItem;
    scene()->addItem(editor);
    key(scene(), Qt::Key_Left);
    QCOMPARE(item->pos(), QPointF(10, 10));
    delete editor;
    QCOMPARE(stack()->count(), 0);
    // All four presses before this reached the key signal, yet none of them pushed an undo step.
    QCOMPARE(keys.count(), 4);
    // Once the editor is gone, the same key moves the still-selected rect and pushes its step.
    key(scene(), Qt::Key_Left);
    QCOMPARE(stack()->count(), 1);
}

void KeyboardMoveTest::tabWalksTheStackingOrderAndWraps()
{
    open(96);
    QList<RectItem *> items;
    for (int i = 0; i < 4; ++i)
        items << rect(paper(), QRectF(10 + 40 * i, 10, 30, 30));
    // The reference order is the paper's child list, against which each Tab is checked.
    const QList<QGraphicsItem *> order = paper()->getAllChildItems();
    // With nothing selected, Tab picks the first item.
    key(scene(), Qt::Key_Tab);
    QCOMPARE(scene()->selectedItems(), QList<QGraphicsItem *>{order.at(0)});
    select(scene(), {order.at(2)}); // stacking value 3
    key(scene(), Qt::Key_Tab);
    QCOMPARE(scene()->selectedItems(), QList<QGraphicsItem *>{order.at(3)});
    key(scene(), Qt::Key_Tab);
    // From the last item, Tab wraps around to the first.
    QCOMPARE(scene()->selectedItems(), QList<QGraphicsItem *>{order.at(0)});
    select(scene(), {order.at(0), order.at(1)});
    // With several items selected, Tab moves on from the last of them in order, so selecting 0 and
    // 1 leads to 2.
    key(scene(), Qt::Key_Tab);
    QCOMPARE(scene()->selectedItems(), QList<QGraphicsItem *>{order.at(2)});
    // Changing the selection pushes no undo steps.
    QCOMPARE(stack()->count(), 0);
}

TESSRA_TEST(KeyboardMoveTest)
#include "KeyboardMoveTest.moc"
