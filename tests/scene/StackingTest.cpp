/*
 * Tests that items taken off the label and put back keep the label's z-values whole and in order,
 * and that every removed item is freed exactly once. The two helpers read the label's state:
 * consecutive checks that the z-values form 1 … n, and stackingOrder records each node's children
 * from lowest to highest. Each test starts from a fresh SceneViewFixture with three ellipses. It
 * pushes paste, cut, group, ungroup and rotate commands onto the scene's undo stack, then undoes
 * and redoes them. QPointer watches whether each item is deleted or stays alive as commands are
 * dropped and the fixture is reset.
 */
#include "CreatePasteItemUndoCommand.h"
#include "CutDeleteItemUndoCommand.h"
#include "GraphicsScene.h"
#include "GroupUndoCommand.h"
#include "ItemsRotateUndoCommand.h"
#include "UnGroupUndoCommand.h"
#include "LabelBuilder.h"
#include "SceneViewFixture.h"
#include "TestRegistry.h"

#include <QPointer>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {

// The z-values of the label in the order of the tree, and whether they are
// 1 … n without gaps.
bool consecutive(const PaperItem *paper)
{
    // getAllChildItems reaches items nested in groups too, so every item on the label needs its
    // own place. The values are sorted and the k-th smallest must equal k. For example, {2, 1, 3}
    // passes and {1, 3, 4} fails at the second value. A label with no items passes.
    QList<int> values;
    for (const QGraphicsItem *item : paper->getAllChildItems())
        values << int(item->zValue());
    std::sort(values.begin(), values.end());
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i) != i + 1)
            return false;
    return true;
}

// What the stacking decides: the order of each item's children, lowest first,
// for the paper and every item below it.
QList<QList<QGraphicsItem *>> stackingOrder(const PaperItem *paper)
{
    QList<QList<QGraphicsItem *>> order;
    // The paper comes first, then its descendants in getAllChildItems order. Two results therefore
    // match element by element only when the same tree is walked in the same order.
    QList<const QGraphicsItem *> nodes{paper};
    for (QGraphicsItem *item : paper->getAllChildItems())
        nodes << item;
    for (const QGraphicsItem *node : nodes) {
        QList<QGraphicsItem *> children = node->childItems();
        // stable_sort keeps childItems order among children with equal z, so ties never reorder
        // between two runs.
        std::stable_sort(children.begin(), children.end(),
                         [](const QGraphicsItem *a, const QGraphicsItem *b) { return a->zValue() < b->zValue(); });
        order << children;
    }
    return order;
}

} // namespace

// Items taken off the label and put back keep the label's stacking whole and
// are freed by the one command holding them out.
class StackingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pasteOfItemsAndNestedGroupKeepsOrder();
    void cutGroupComesBackAtItsPlace();
    void storedPositionPastTheEndAppends();
    void undoneCreationIsFreedWithItsCommand();
    void undoneCutLeavesItemsOnTheLabel();
    void cutItemsAreFreedWithTheHistory();
    void wholeEditingSessionThenClose();

private:
    PaperItem *paper() const { return m_fixture->paper(); }
    QUndoStack *stack() const { return m_fixture->scene()->undoStack(); }

    std::unique_ptr<SceneViewFixture> m_fixture;
};

void StackingTest::init()
{
    // A fresh fixture per test, so no test sees another's history or items.
    m_fixture = std::make_unique<SceneViewFixture>();
    // These ellipses are the three items left after a paste is undone below. They are also why a
    // single pasted item lands at z 4.
    for (int i = 0; i < 3; ++i)
        LabelBuilder::ellipse(paper(), QRectF(10 + 20 * i, 100, 15, 15));
}

void StackingTest::cleanup()
{
    m_fixture.reset();
}

void StackingTest::pasteOfItemsAndNestedGroupKeepsOrder()
{
    // A pasted group with a group inside, between two pasted items.
    auto *first = LabelBuilder::ellipse(paper(), QRectF(10, 10, 10, 10));
    auto *inner = LabelBuilder::group(paper(), {LabelBuilder::ellipse(paper(), QRectF(40, 10, 10, 10)),
                                                LabelBuilder::ellipse(paper(), QRectF(60, 10, 10, 10))});
    auto *outer = LabelBuilder::group(paper(), {LabelBuilder::ellipse(paper(), QRectF(40, 40, 10, 10)), inner});
    auto *last = LabelBuilder::ellipse(paper(), QRectF(90, 10, 10, 10));
    // Renumbering before the z-values are read makes the stored values the consecutive places the
    // paste must restore.
    StackingOrder::renumber(paper());
    // Listed out of stacking order, as a selection may be.
    const QList<QGraphicsItem *> pasted{last, outer, first};
    const QList<int> zValues{int(last->zValue()), int(outer->zValue()), int(first->zValue())};
    // The pasted items are already on the label, and zValues runs parallel to the pasted list.
    stack()->push(new CreatePasteItemUndoCommand(pasted, zValues));
    const auto order = stackingOrder(paper());

    for (int cycle = 0; cycle < 3; ++cycle) {
        stack()->undo();
        // Undo removes the seven pasted items: first, outer with its ellipse, inner with its two
        // ellipses, and last. That leaves the three from init, and redo brings the count back to
        // ten.
        QCOMPARE(paper()->getAllChildItems().size(), 3);
        QVERIFY(consecutive(paper()));
        stack()->redo();
        QCOMPARE(paper()->getAllChildItems().size(), 10);
        QVERIFY(consecutive(paper()));
        QCOMPARE(stackingOrder(paper()), order);
        for (int i = 0; i < pasted.size(); ++i)
            QCOMPARE(int(pasted.at(i)->zValue()), zValues.at(i));
        QCOMPARE(inner->parentItem(), outer);
    }
}

void StackingTest::cutGroupComesBackAtItsPlace()
{
    auto *group = LabelBuilder::group(paper(), {LabelBuilder::ellipse(paper(), QRectF(40, 10, 10, 10)),
                                                LabelBuilder::ellipse(paper(), QRectF(60, 10, 10, 10))});
    // Moving the group down among the ellipses, rather than leaving it on top, makes "comes back
    // at its place" more than appending.
    StackingOrder::moveTo(paper(), group, 1);
    StackingOrder::renumber(paper());
    const int z = int(group->zValue());
    const auto order = stackingOrder(paper());
    // The label is put into its cut state by hand, with the group out and the rest renumbered,
    // before the command holding the group and its old z is pushed.
    StackingOrder::takeOut(group);
    StackingOrder::renumber(paper());
    stack()->push(new CutDeleteItemUndoCommand({group}, {z}));
    for (int cycle = 0; cycle < 3; ++cycle) {
        stack()->undo();
        QCOMPARE(int(group->zValue()), z);
        QVERIFY(consecutive(paper()));
        QCOMPARE(stackingOrder(paper()), order);
        stack()->redo();
        // After redo the group belongs to no scene, so it is off the label again.
        QVERIFY(!group->scene());
        QVERIFY(consecutive(paper()));
    }
}

void StackingTest::storedPositionPastTheEndAppends()
{
    auto *item = LabelBuilder::ellipse(paper(), QRectF(10, 10, 10, 10));
    // After the undo, three items hold 1 … 3, so 99 lies past the end and the item is appended as
    // 4.
    stack()->push(new CreatePasteItemUndoCommand({item}, {99}));
    stack()->undo();
    stack()->redo();
    QCOMPARE(int(item->zValue()), 4);
    QVERIFY(consecutive(paper()));
}

void StackingTest::undoneCreationIsFreedWithItsCommand()
{
    // EllipseItem is a QObject, so the QPointer turns null when the item is deleted. This shows
    // whether it was freed without touching it.
    QPointer<EllipseItem> item = LabelBuilder::ellipse(paper(), QRectF(10, 10, 10, 10));
    stack()->push(new CreatePasteItemUndoCommand({item.data()}, {4}));
    stack()->undo();
    // Undo only takes the item off the label and does not free it.
    QVERIFY(item);
    // A new step drops the undone one and the item it held off the label.
    QPointer<EllipseItem> other = LabelBuilder::ellipse(paper(), QRectF(30, 10, 10, 10));
    // QUndoStack deletes the undone commands above its index when a new one is pushed.
    stack()->push(new CreatePasteItemUndoCommand({other.data()}, {4}));
    QVERIFY(!item);
    QVERIFY(other);
}

void StackingTest::undoneCutLeavesItemsOnTheLabel()
{
    QPointer<EllipseItem> item = LabelBuilder::ellipse(paper(), QRectF(10, 10, 10, 10));
    stack()->push(new CreatePasteItemUndoCommand({item.data()}, {4}));
    StackingOrder::takeOut(item);
    stack()->push(new CutDeleteItemUndoCommand({item.data()}, {4}));
    stack()->undo(); // the cut
    auto *other = LabelBuilder::ellipse(paper(), QRectF(30, 10, 10, 10));
    // This push drops the undone cut command. The item is back on the label, so it must outlive
    // that command.
    stack()->push(new CreatePasteItemUndoCommand({other}, {5}));
    QVERIFY(item);
    QCOMPARE(item->parentItem(), paper());
}

void StackingTest::cutItemsAreFreedWithTheHistory()
{
    QPointer<EllipseItem> item = LabelBuilder::ellipse(paper(), QRectF(10, 10, 10, 10));
    QPointer<EllipseItem> created = LabelBuilder::ellipse(paper(), QRectF(30, 10, 10, 10));
    stack()->push(new CreatePasteItemUndoCommand({created.data()}, {5}));
    StackingOrder::takeOut(item);
    StackingOrder::takeOut(created);
    // created is now held by both the creation command and the cut command.
    stack()->push(new CutDeleteItemUndoCommand({item.data(), created.data()}, {4, 5}));
    QVERIFY(item && created);
    // Closing the document frees what the history held off the label, once.
    m_fixture.reset();
    QVERIFY(!item);
    QVERIFY(!created);
}

void StackingTest::wholeEditingSessionThenClose()
{
    // Create with the tool, cut, undo, a new step over the undone ones, group,
    // ungroup, rotate, then close the document: run under AddressSanitizer
    // this shows no leak and no use after free.
    m_fixture->scene()->setCreateItemType(2);
    m_fixture->scene()->setOperateMode(GraphicsScene::CreateMode);
    m_fixture->drag(m_fixture->onPaper(QPointF(20, 20)), m_fixture->onPaper(QPointF(60, 50)));
    // sortedByZ ends with the highest z, which is the item the drag has just made.
    QGraphicsItem *created = StackingOrder::sortedByZ(paper()).last();
    const int z = int(created->zValue());
    StackingOrder::takeOut(created);
    StackingOrder::renumber(paper());
    stack()->push(new CutDeleteItemUndoCommand({created}, {z}));
    stack()->undo();
    // The second undo steps back past the cut to the step before it.
    stack()->undo();
    stack()->push(new CreatePasteItemUndoCommand({LabelBuilder::ellipse(paper(), QRectF(5, 5, 9, 9))}, {4}));

    // members holds only the paper's direct children, which become the group's children.
    const QList<QGraphicsItem *> members = paper()->childItems();
    auto *group = new GroupItem(nullptr);
    // The group starts with no parent, and the command places it and moves the members into it.
    stack()->push(new GroupUndoCommand(group, members));
    QCOMPARE(group->childItems().size(), members.size());
    stack()->push(new ItemsRotateUndoCommand({group}, 90));
    stack()->undo();
    // The group is broken up by hand before the ungroup command is pushed, as with the cuts above.
    GroupAssembly::disassemble(paper(), group, members);
    QVariantList rotations;
    QVariantList rects;
    for (QGraphicsItem *member : members) {
        rotations << member->rotation();
        // Before and after values are the same lists: the rotations as read, and each position
        // with an empty size.
        rects << QRectF(member->pos(), QSizeF());
    }
    stack()->push(new UnGroupUndoCommand(group, members, rotations, rotations, rects, rects, 0));
    stack()->push(new ItemsRotateUndoCommand(members, 180));
    stack()->undo();
    // These two undos reverse the 180° turn and then the ungroup, and the redo ungroups again.
    stack()->undo();
    stack()->redo();
    QCOMPARE(paper()->childItems().size(), members.size());
    // Closing the document frees whatever the history still holds, with the members back on the
    // paper.
    m_fixture.reset();
}

TESSRA_TEST(StackingTest)
#include "StackingTest.moc"
