/*
 * Tests stacking moves, lock, grouping, ungrouping, the font and reverse toggles, and rotation.
 * Each test calls scene methods directly on items built with the EditingSupport helpers and
 * selected with select. Results are read through drawingOrder, which sorts the paper's direct
 * children by z-value, and through the undo stack's count. LabelSnapshot comparisons check that
 * undo restores the whole label.
 */
#include "BarcodeItem.h"
#include "EditingSupport.h"
#include "LabelSnapshot.h"
#include "TestRegistry.h"

#include <QTest>
#include <memory>

using namespace EditingSupport;

namespace {

// The label's top-level items from the bottom of the drawing order up.
QList<QGraphicsItem *> drawingOrder(const PaperItem *paper)
{
    QList<QGraphicsItem *> children = paper->childItems();
    // stable_sort keeps items with equal z in child-list order, so ties give a fixed order.
    std::stable_sort(children.begin(), children.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        return a->zValue() < b->zValue();
    });
    return children;
}

QList<int> zValues(const QList<QGraphicsItem *> &items)
{
    QList<int> values;
    for (const QGraphicsItem *item : items)
        values << int(item->zValue());
    return values;
}

} // namespace

// Stacking moves, lock, grouping, ungrouping, the style toggles and the
// rotation of the selection, each one undo step or none.
class SelectionEditTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<SceneViewFixture>(EditingSupport::paper(96, 0, 80, 60)); }
    void cleanup() { m_fixture.reset(); }

    void toBottomReordersAndUndoes();
    void refusedMovesShowTheirMessage();
    void oneStepPassesAWholeGroup();
    void severalSelectedMoveNothing();
    void lockUnlocksTheLockedFirst();
    void groupingTakesLockedItemsToo();
    void ungroupingCarriesTheGroupsTurn();
    void ungroupedMembersKeepTheGroupsPlace();
    void twoGroupsUngroupAsTwoSteps();
    void fontTogglesFollowTheFirstStyledText();
    void reverseFlipsEachText();
    void togglesWithoutTextAreNoStep();
    void twoItemsTurnAboutTheirCommonCentre();

private:
    GraphicsScene *scene() const { return m_fixture->scene(); }
    PaperItem *paper() const { return m_fixture->paper(); }
    QUndoStack *stack() const { return scene()->undoStack(); }
    // Four 20 × 20 rectangles at x = 10, 40, 70 and 100. The tests expect them stacked in creation
    // order, first at the bottom.
    QList<QGraphicsItem *> fourItems()
    {
        QList<QGraphicsItem *> items;
        for (int i = 0; i < 4; ++i)
            items << rect(paper(), QRectF(10 + 30 * i, 10, 20, 20));
        return items;
    }

    std::unique_ptr<SceneViewFixture> m_fixture;
};

void SelectionEditTest::toBottomReordersAndUndoes()
{
    const QList<QGraphicsItem *> abcd = fourItems();
    select(scene(), {abcd.at(2)});
    // With the third of a, b, c, d selected, moving it to the bottom gives c, a, b, d with z
    // renumbered 1 to 4, in one step.
    scene()->moveBottomLevel();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{abcd[2], abcd[0], abcd[1], abcd[3]}));
    QCOMPARE(zValues(drawingOrder(paper())), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QCOMPARE(drawingOrder(paper()), abcd);
    stack()->redo();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{abcd[2], abcd[0], abcd[1], abcd[3]}));
    select(scene(), {abcd.at(0)});
    // After the redo, moving a to the top from c, a, b, d gives c, b, d, a.
    scene()->moveTopLevel();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{abcd[2], abcd[1], abcd[3], abcd[0]}));
}

void SelectionEditTest::refusedMovesShowTheirMessage()
{
    const QList<QGraphicsItem *> items = fourItems();
    select(scene(), {items.first()});
    const QString bottom = QStringLiteral("The object is already at the bottom level!");
    const QString top = QStringLiteral("The object is already at the top level!");
    // moveNextLevel gives the same bottom message as moveBottomLevel, and moveLastLevel the same
    // top message as moveTopLevel. Refused moves push no step and leave the order unchanged.
    QCOMPARE(messageDuring([&] { scene()->moveBottomLevel(); }), bottom);
    QCOMPARE(messageDuring([&] { scene()->moveNextLevel(); }), bottom);
    select(scene(), {items.last()});
    QCOMPARE(messageDuring([&] { scene()->moveTopLevel(); }), top);
    QCOMPARE(messageDuring([&] { scene()->moveLastLevel(); }), top);
    QCOMPARE(stack()->count(), 0);
    QCOMPARE(drawingOrder(paper()), items);
}

void SelectionEditTest::oneStepPassesAWholeGroup()
{
    RectItem *below = rect(paper(), QRectF(0, 0, 10, 10));
    // The group's members count above it in the label's numbering.
    GroupItem *group = LabelBuilder::group(
        paper(), {rect(paper(), QRectF(20, 0, 10, 10)), rect(paper(), QRectF(40, 0, 10, 10))});
    // The group starts above the single item below it, so one step up or down has to pass the
    // group and its members as one unit.
    StackingOrder::moveTo(paper(), group, 1);
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{below, group}));
    select(scene(), {below});
    // One step up from below the group puts the item above the whole group, and one step down
    // returns it; each move is its own undo step.
    scene()->moveLastLevel();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{group, below}));
    scene()->moveNextLevel();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{below, group}));
    QCOMPARE(stack()->count(), 2);
    stack()->undo();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{group, below}));
    stack()->undo();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{below, group}));
}

void SelectionEditTest::severalSelectedMoveNothing()
{
    const QList<QGraphicsItem *> items = fourItems();
    select(scene(), {items.at(1), items.at(2)});
    // A move needs exactly one selected item: with two selected, nothing moves and no step is
    // pushed.
    scene()->moveTopLevel();
    scene()->moveNextLevel();
    QCOMPARE(drawingOrder(paper()), items);
    QCOMPARE(stack()->count(), 0);
}

void SelectionEditTest::lockUnlocksTheLockedFirst()
{
    RectItem *locked = rect(paper(), QRectF(0, 0, 10, 10), true);
    RectItem *a = rect(paper(), QRectF(20, 0, 10, 10));
    RectItem *b = rect(paper(), QRectF(40, 0, 10, 10));
    select(scene(), {locked, a, b});
    // If any selected item is locked, the first call unlocks all of them; the second call then
    // locks all three. Undo restores the first mix, where only the first item is locked.
    scene()->lockItems();
    QVERIFY(!locked->lock() && !a->lock() && !b->lock());
    scene()->lockItems();
    QVERIFY(locked->lock() && a->lock() && b->lock());
    QCOMPARE(stack()->count(), 2);
    stack()->undo();
    QVERIFY(!locked->lock() && !a->lock() && !b->lock());
    stack()->undo();
    QVERIFY(locked->lock() && !a->lock() && !b->lock());
}

void SelectionEditTest::groupingTakesLockedItemsToo()
{
    const QList<QGraphicsItem *> items = fourItems();
    auto *lockedOne = static_cast<RectItem *>(items.at(1));
    lockedOne->setLock(true);
    select(scene(), {items.at(0)});
    // A single selected item is not grouped, and no step is pushed.
    scene()->groupItems();
    QCOMPARE(stack()->count(), 0);
    select(scene(), {items.at(0), items.at(1), items.at(2)});
    scene()->groupItems();
    QCOMPARE(stack()->count(), 1);
    const QList<QGraphicsItem *> selected = scene()->selectedItems();
    QCOMPARE(selected.size(), 1);
    QGraphicsItem *group = selected.first();
    QCOMPARE(group->childItems().size(), 3);
    // Grouping three items, one of them locked, gives one selected group that sits on top of the
    // drawing order.
    QCOMPARE(drawingOrder(paper()).last(), group);
    stack()->undo();
    QCOMPARE(paper()->childItems().size(), 4);
    stack()->redo();
    // Redo puts the same group object back, with the locked item inside it again.
    QCOMPARE(items.at(1)->parentItem(), group);
}

void SelectionEditTest::ungroupingCarriesTheGroupsTurn()
{
    TextItem *member = text(paper(), QPointF(20, 20), QStringLiteral("turned"));
    // The member is turned 300 inside a group turned 90; after ungrouping it carries both turns,
    // (300 + 90) mod 360 = 30.
    member->setItemRotation(300);
    GroupItem *group = LabelBuilder::group(paper(), {member, rect(paper(), QRectF(60, 20, 20, 20))});
    group->setItemRotation(90);
    const QPointF seen = member->sceneBoundingRect().center();
    const LabelSnapshot before = LabelSnapshot::of(paper());
    select(scene(), {group});
    scene()->unGroupItems();
    QCOMPARE(member->rotation(), 30.0);
    QCOMPARE(member->parentItem(), paper());
    QVERIFY(!group->scene());
    const QPointF now = member->sceneBoundingRect().center();
    // The member's centre in the scene must not move by more than 1e-6 when it leaves the group.
    QVERIFY2(QLineF(seen, now).length() < 1e-6,
             qPrintable(QStringLiteral("moved by %1").arg(QLineF(seen, now).length())));
    stack()->undo();
    QCOMPARE(LabelSnapshot::of(paper()), before);
    stack()->redo();
    QCOMPARE(member->rotation(), 30.0);
}

void SelectionEditTest::ungroupedMembersKeepTheGroupsPlace()
{
    RectItem *first = rect(paper(), QRectF(0, 0, 20, 20));
    RectItem *second = rect(paper(), QRectF(10, 10, 20, 20));
    RectItem *middle = rect(paper(), QRectF(5, 5, 20, 20));
    RectItem *top = rect(paper(), QRectF(40, 5, 20, 20));
    // Grouping raises the first two above the middle one; then the top one
    // goes above the group again.
    select(scene(), {first, second});
    scene()->groupItems();
    GroupItem *group = qobject_cast<GroupItem *>(scene()->selectedItems().first()->toGraphicsObject());
    QVERIFY(group);
    select(scene(), {top});
    scene()->moveTopLevel();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{middle, group, top}));
    const LabelSnapshot before = LabelSnapshot::of(paper());

    select(scene(), {group});
    scene()->unGroupItems();
    // The members take the group's place in order, between middle and top, and the z-values are
    // renumbered 1 to 4.
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{middle, first, second, top}));
    QCOMPARE(zValues(drawingOrder(paper())), (QList<int>{1, 2, 3, 4}));
    stack()->undo();
    QCOMPARE(LabelSnapshot::of(paper()), before);
    stack()->redo();
    QCOMPARE(drawingOrder(paper()), (QList<QGraphicsItem *>{middle, first, second, top}));
}

void SelectionEditTest::twoGroupsUngroupAsTwoSteps()
{
    GroupItem *first = LabelBuilder::group(
        paper(), {rect(paper(), QRectF(0, 0, 10, 10)), rect(paper(), QRectF(20, 0, 10, 10))});
    GroupItem *second = LabelBuilder::group(
        paper(), {rect(paper(), QRectF(0, 30, 10, 10)), rect(paper(), QRectF(20, 30, 10, 10))});
    RectItem *plain = rect(paper(), QRectF(50, 50, 10, 10));
    const LabelSnapshot before = LabelSnapshot::of(paper());
    select(scene(), {first, second, plain});
    // Each selected group is ungrouped as its own step; the plain rectangle is left alone. That
    // leaves four members plus the plain item as children.
    scene()->unGroupItems();
    QCOMPARE(paper()->childItems().size(), 5);
    QCOMPARE(stack()->count(), 2);
    stack()->undo();
    stack()->undo();
    QCOMPARE(LabelSnapshot::of(paper()), before);
}

void SelectionEditTest::fontTogglesFollowTheFirstStyledText()
{
    TextItem *bold = text(paper(), QPointF(0, 0), QStringLiteral("a"));
    TextItem *plain = text(paper(), QPointF(0, 40), QStringLiteral("b"));
    bold->setProperty("fontbold", true);
    plain->setProperty("fontstrikeout", true);
    select(scene(), {bold, plain});
    // Only the first text is bold, and the toggle clears bold on both; a second toggle sets it on
    // both.
    scene()->fontBoldToggle();
    QVERIFY(!bold->property("fontbold").toBool() && !plain->property("fontbold").toBool());
    scene()->fontBoldToggle();
    QVERIFY(bold->property("fontbold").toBool() && plain->property("fontbold").toBool());
    stack()->undo();
    stack()->undo();
    QVERIFY(bold->property("fontbold").toBool() && !plain->property("fontbold").toBool());
    // Only the second text has strikeout, and the toggle clears it on both. Italic and underline,
    // which neither text has, turn on for both.
    scene()->fontStrikeoutToggle();
    QVERIFY(!bold->property("fontstrikeout").toBool() && !plain->property("fontstrikeout").toBool());
    scene()->fontItalicToggle();
    scene()->fontUnderlineToggle();
    QVERIFY(bold->property("fontitalic").toBool() && plain->property("fontunderline").toBool());
}

void SelectionEditTest::reverseFlipsEachText()
{
    TextItem *reversed = text(paper(), QPointF(0, 0), QStringLiteral("a"));
    TextItem *normal = text(paper(), QPointF(0, 40), QStringLiteral("b"));
    reversed->setProperty("blackground", true);
    select(scene(), {reversed, normal});
    // Each text's reverse flips on its own, and one undo restores both, so the toggle is a single
    // step.
    scene()->blackgroundToggle();
    QVERIFY(!reversed->blackground() && normal->blackground());
    stack()->undo();
    QVERIFY(reversed->blackground() && !normal->blackground());
}

void SelectionEditTest::togglesWithoutTextAreNoStep()
{
    RectItem *shape = rect(paper(), QRectF(0, 0, 20, 20));
    select(scene(), {shape});
    // The style toggles need a text in the selection, and lock and rotation need a selection; none
    // of these calls adds a step.
    scene()->fontBoldToggle();
    scene()->fontItalicToggle();
    scene()->blackgroundToggle();
    select(scene(), {});
    scene()->lockItems();
    scene()->rotateSelectedItems(90);
    QCOMPARE(stack()->count(), 0);
}

void SelectionEditTest::twoItemsTurnAboutTheirCommonCentre()
{
    RectItem *a = rect(paper(), QRectF(0, 0, 20, 10));
    RectItem *b = rect(paper(), QRectF(60, 30, 20, 10));
    select(scene(), {a, b});
    // Rectangle a is 20 × 10 at the origin and b is 20 × 10 at (60, 30); their shared bounding
    // centre must stay fixed while both turn.
    const QPointF centre = GraphicsScene::getItemsBoundingRect({a, b}).center();
    const LabelSnapshot before = LabelSnapshot::of(paper());
    scene()->rotateSelectedItems(90);
    QCOMPARE(a->rotation(), 90.0);
    QCOMPARE(b->rotation(), 90.0);
    QCOMPARE(GraphicsScene::getItemsBoundingRect({a, b}).center(), centre);
    stack()->undo();
    QCOMPARE(LabelSnapshot::of(paper()), before);
    scene()->rotateSelectedItems(90);
    // A turn of 90 then 270 adds up to 360 and wraps back to 0, returning the label to its
    // snapshot.
    scene()->rotateSelectedItems(270);
    QCOMPARE(a->rotation(), 0.0);
    QCOMPARE(LabelSnapshot::of(paper()), before);
}

TESSRA_TEST(SelectionEditTest)
#include "SelectionEditTest.moc"
