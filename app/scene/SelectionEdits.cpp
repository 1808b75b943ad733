/*
 * Carries out the selection edits on the current scene: each reads selectedItems(), changes the
 * items at once and then pushes one undo command with the values before and after. Stacking moves
 * work on StackingOrder's list of every item below the paper, and ungrouping records that whole
 * list before and after. The lock and text toggles share pushValues, which pushes nothing when no
 * item was touched.
 */
#include "SelectionEdits.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "GroupAssembly.h"
#include "GroupItem.h"
#include "GroupItemProperty.h"
#include "GroupUndoCommand.h"
#include "ItemLevelUndoCommand.h"
#include "ItemMotion.h"
#include "ItemsPropertyValueUndoCommand.h"
#include "MessageWidget.h"
#include "PaperItem.h"
#include "StackingOrder.h"
#include "UnGroupUndoCommand.h"
#include "UndoCommandBase.h"

#include <QCoreApplication>
#include <QUndoStack>
#include <QVariantList>
#include <cmath>

namespace {

constexpr int kTextType = 5;
constexpr int kGroupType = 11;

// The item's siblings, itself included, lowest z first, with equal values in child order. An item
// without a parent gives an empty list, so moveLevel refuses it.
QList<QGraphicsItem *> siblingsByZ(const QGraphicsItem *item)
{
    QList<QGraphicsItem *> siblings =
        item->parentItem() ? item->parentItem()->childItems() : QList<QGraphicsItem *>();
    std::stable_sort(siblings.begin(), siblings.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        return a->zValue() < b->zValue();
    });
    return siblings;
}

void showLevelMessage(bool atBottom)
{
    const char *text = atBottom
                           ? QT_TRANSLATE_NOOP("GraphicsScene", "The object is already at the bottom level!")
                           : QT_TRANSLATE_NOOP("GraphicsScene", "The object is already at the top level!");
    MessageWidget::instance()->showMessage(QCoreApplication::translate("GraphicsScene", text), 2);
}

QList<QGraphicsItem *> selectedTexts(const GraphicsScene &scene)
{
    QList<QGraphicsItem *> texts;
    for (QGraphicsItem *item : scene.selectedItems())
        if (ItemMotion::itemType(item) == kTextType)
            texts.append(item);
    return texts;
}

// No items means no change, so no command is pushed.
void pushValues(GraphicsScene &scene, const QList<QGraphicsItem *> &items, const char *key,
                const QVariantList &before, const QVariantList &after)
{
    if (items.isEmpty())
        return;
    scene.undoStack()->push(
        new ItemsPropertyValueUndoCommand(items, QString::fromLatin1(key), before, after));
}

} // namespace

void SelectionEdits::moveLevel(GraphicsScene &scene, LevelMove move)
{
    const QList<QGraphicsItem *> selected = scene.selectedItems();
    PaperItem *paper = scene.getPaperItem();
    // Only a single selected item moves; with none, several or no paper, nothing happens and no
    // message shows.
    if (selected.size() != 1 || !paper)
        return;
    QGraphicsItem *item = selected.first();
    // A move counts among the item's own siblings: stepping past a group's
    // member would change nothing on screen.
    const QList<QGraphicsItem *> siblings = siblingsByZ(item);
    const int place = int(siblings.indexOf(item));
    const bool down = move == OneDown || move == ToBottom;
    // Already first going down or last going up: the move is refused with a message and makes no
    // undo step.
    if (place < 0 || (down && place == 0) || (!down && place == siblings.size() - 1)) {
        showLevelMessage(down);
        return;
    }
    // The target is a sibling, not a slot in the whole order. Example: siblings by z [p, q, r, s]
    // with the item r at 2: OneDown aims at q, OneUp at s, ToBottom at p, ToTop at s.
    const int neighbour = move == OneDown    ? place - 1
                          : move == OneUp    ? place + 1
                          : move == ToBottom ? 0
                                             : int(siblings.size()) - 1;
    const QList<QGraphicsItem *> order = StackingOrder::sortedByZ(paper);
    const int from = int(order.indexOf(item));
    const int to = int(order.indexOf(siblings.at(neighbour)));
    // Taken out and put in at the neighbour's place: before it going down,
    // after it going up.
    StackingOrder::moveTo(paper, item, to);
    scene.undoStack()->push(new ItemLevelUndoCommand(item, from, to));
}

void SelectionEdits::toggleLock(GraphicsScene &scene)
{
    const QList<QGraphicsItem *> selected = scene.selectedItems();
    // One locked item in the selection decides the direction: all become unlocked, and only with
    // none locked do all become locked.
    bool anyLocked = false;
    for (const QGraphicsItem *item : selected)
        anyLocked = anyLocked || ItemMotion::isLocked(item);
    QList<QGraphicsItem *> items;
    QVariantList before, after;
    for (QGraphicsItem *item : selected) {
        QGraphicsObject *object = item->toGraphicsObject();
        // Skips items that are not graphics objects and those already in the target state.
        // Example: three selected, one locked: only that one is unlocked and recorded, and the
        // other two stay out of the command.
        if (!object || ItemMotion::isLocked(item) != anyLocked)
            continue;
        items.append(item);
        before.append(anyLocked);
        after.append(!anyLocked);
        object->setProperty("lock", !anyLocked);
    }
    pushValues(scene, items, "lock", before, after);
}

void SelectionEdits::group(GraphicsScene &scene)
{
    const QList<QGraphicsItem *> selected = scene.selectedItems();
    PaperItem *paper = scene.getPaperItem();
    if (selected.size() < 2 || !paper)
        return;
    auto *groupItem = new GroupItem(paper);
    // The record names what a document and the clipboard keep of the group;
    // without it a saved or copied group would lose its members.
    groupItem->initProperty(GroupItemProperty());
    // The command's redo, run by the push, builds the group.
    scene.undoStack()->push(new GroupUndoCommand(groupItem, selected));
    scene.update();
}

void SelectionEdits::ungroup(GraphicsScene &scene)
{
    // Each selected group with members is dissolved on its own, as one undo step per group.
    for (QGraphicsItem *item : scene.selectedItems())
        if (ItemMotion::itemType(item) == kGroupType && !item->childItems().isEmpty())
            ungroupOne(scene, item);
}

void SelectionEdits::ungroupOne(GraphicsScene &scene, QGraphicsItem *groupNode)
{
    PaperItem *paper = scene.getPaperItem();
    auto *group = qobject_cast<GroupItem *>(groupNode->toGraphicsObject());
    if (!paper || !group)
        return;
    const StackingOrder::Values stackingBefore = StackingOrder::record(paper);
    // The members take the group's place in the drawing order.
    StackingOrder::replaceByMembers(paper, group);

    // The turn is kept and the group set to zero rotation before its children leave, so the
    // group's position alone maps each child into paper coordinates.
    const int turn = int(group->rotation());
    group->setItemRotation(0);
    group->setSelected(false);
    GroupAssembly::setFreeFlags(group, false);
    const QPointF offset = group->pos();
    const QList<QGraphicsItem *> children = group->childItems();
    group->setParentItem(nullptr);
    for (QGraphicsItem *child : children) {
        child->setParentItem(paper);
        // Example: a group at (100, 50) and a child at (10, 5): the child ends at (110, 55) on the
        // paper.
        child->moveBy(offset.x(), offset.y());
        GroupAssembly::setFreeFlags(child, true);
    }
    scene.update();

    // Each member keeps on screen the place and turn it had in the turned group.
    const QPointF centre = GraphicsScene::getItemsBoundingRect(children).center();
    const double a = turn * M_PI / 180.0;
    QVariantList oldRotations, newRotations, rectsBefore, rectsAfter;
    for (QGraphicsItem *child : children) {
        auto *member = qobject_cast<BaseItem *>(child->toGraphicsObject());
        oldRotations.append(child->rotation());
        // The member's own rotation gains the group's turn, brought below 360 once. Example: 300 +
        // 90 = 390 becomes 30.
        int rotation = int(child->rotation() + turn);
        if (rotation >= 360)
            rotation -= 360;
        newRotations.append(rotation);
        if (member)
            member->setItemRotation(rotation);
        const QSizeF size = member ? QSizeF(member->w(), member->h()) : QSizeF();
        rectsBefore.append(QRectF(child->pos(), size));
        // Each middle is turned about the members' common centre, read after the new rotation is
        // set. Example: turn 90 and a middle 10 right of the centre: cos 90 = 0 and sin 90 = 1
        // give (0, 10), 10 below the centre.
        const QPointF middle = child->sceneBoundingRect().center();
        const QPointF d = middle - centre;
        child->moveBy(std::cos(a) * d.x() - std::sin(a) * d.y() + centre.x() - middle.x(),
                      std::sin(a) * d.x() + std::cos(a) * d.y() + centre.y() - middle.y());
        rectsAfter.append(QRectF(child->pos(), size));
    }
    // The group leaves the scene without being deleted; the command's destructor deletes it while
    // it stays held out.
    if (QGraphicsScene *owner = group->scene())
        owner->removeItem(group);
    scene.update();

    auto *command =
        new UnGroupUndoCommand(group, children, oldRotations, newRotations, rectsBefore, rectsAfter, turn);
    command->setStackingValues(stackingBefore, StackingOrder::record(paper));
    scene.undoStack()->push(command);
}

void SelectionEdits::toggleFontStyle(GraphicsScene &scene, const char *key)
{
    const QList<QGraphicsItem *> texts = selectedTexts(scene);
    // Any selected text with the style on turns it off for all. Each text's own old value is still
    // recorded, so undo gives back a mixed state.
    bool on = false;
    for (const QGraphicsItem *item : texts)
        on = on || item->toGraphicsObject()->property(key).toBool();
    QVariantList before, after;
    for (QGraphicsItem *item : texts) {
        before.append(item->toGraphicsObject()->property(key).toBool());
        after.append(!on);
        item->toGraphicsObject()->setProperty(key, !on);
    }
    // The panel rereads its fontbius key whatever style key was toggled, before the command is
    // pushed.
    UndoCommandBase::refreshPanel(QStringLiteral("fontbius"));
    pushValues(scene, texts, key, before, after);
}

void SelectionEdits::toggleReverse(GraphicsScene &scene)
{
    const QList<QGraphicsItem *> texts = selectedTexts(scene);
    QVariantList before, after;
    // Unlike the style toggle, each text flips from its own value, so a mixed selection stays
    // mixed, inverted.
    for (QGraphicsItem *item : texts) {
        QGraphicsObject *object = item->toGraphicsObject();
        const bool reversed = object->property("blackground").toBool();
        before.append(reversed);
        after.append(!reversed);
        object->setProperty("blackground", !reversed);
        object->update();
    }
    UndoCommandBase::refreshPanel(QStringLiteral("mirrorblack"));
    pushValues(scene, texts, "blackground", before, after);
}
