/*
 * Moves the selected unlocked items so that one edge or centre matches a reference, or so the gaps
 * between them are equal, and records the moves as one MoveItemsUndoCommand. Each edit reads the
 * selection's geometry before moving. It moves items through ItemMotion, so lines and groups carry
 * their starts, and compares the geometry afterwards with the geometry before to decide whether to
 * push. A table maps each Edge to the coordinate it reads and the axis it moves along.
 */
#include "ItemAlignment.h"

#include "GraphicsScene.h"
#include "ItemMotion.h"
#include "MoveItemsUndoCommand.h"
#include "PaperItem.h"

#include <QUndoStack>
#include <algorithm>

namespace {

struct EdgeRule
{
    ItemAlignment::Edge edge;
    double (*value)(const QRectF &rect);
    bool alongX;
};

// Each Edge has one entry, and an edge not found here makes align return without moving anything.
const EdgeRule kEdgeRules[] = {
    {ItemAlignment::Left, [](const QRectF &r) { return r.x(); }, true},
    {ItemAlignment::Right, [](const QRectF &r) { return r.x() + r.width(); }, true},
    {ItemAlignment::Top, [](const QRectF &r) { return r.y(); }, false},
    {ItemAlignment::Bottom, [](const QRectF &r) { return r.y() + r.height(); }, false},
    {ItemAlignment::HorizontalCentre, [](const QRectF &r) { return r.x() + r.width() * 0.5; }, true},
    {ItemAlignment::VerticalCentre, [](const QRectF &r) { return r.y() + r.height() * 0.5; }, false},
};

// Gives a displacement on one axis only; for example, alongX with 5 gives (5,0).
QPointF along(bool alongX, double distance)
{
    return alongX ? QPointF(distance, 0) : QPointF(0, distance);
}

// Pushes the move when it changed anything: an edit that moved nothing is
// no step and leaves the document unmodified.
void pushMove(GraphicsScene &scene, const QList<QGraphicsItem *> &items, const QList<QRectF> &before)
{
    scene.update();
    const QList<QRectF> after = GraphicsScene::getItemsGeometry(items);
    // An empty item list pushes nothing even when some geometry differs.
    if (items.isEmpty() || !ItemMotion::changed(before, after))
        return;
    scene.undoStack()->push(new MoveItemsUndoCommand(items, before, after));
}

} // namespace

void ItemAlignment::align(GraphicsScene &scene, Edge edge)
{
    const auto rule = std::find_if(std::begin(kEdgeRules), std::end(kEdgeRules),
                                   [edge](const EdgeRule &entry) { return entry.edge == edge; });
    const PaperItem *paper = scene.getPaperItem();
    if (rule == std::end(kEdgeRules) || !paper)
        return;
    const QList<QGraphicsItem *> items = scene.getSelectedUnlockedItems();
    const QList<QRectF> before = scene.getSelectedItemsGeometry();
    const QList<QGraphicsItem *> selected = scene.selectedItems();
    // A single item lines up with the label itself.
    const QRectF reference =
        selected.size() == 1 ? paper->boundingRect() : GraphicsScene::getItemsBoundingRect(selected);
    // Example: Right with a reference at x 20 and width 50 gives a target of 70. An item at x 40
    // with width 20 reads 60 and moves by 10 along x.
    const double target = rule->value(reference);
    // The loop runs over the whole selection so that locked items count in the reference, but they
    // are skipped here.
    for (QGraphicsItem *item : selected) {
        if (ItemMotion::isLocked(item))
            continue;
        const double distance = target - rule->value(item->sceneBoundingRect());
        if (distance != 0)
            ItemMotion::moveBy(item, along(rule->alongX, distance));
    }
    pushMove(scene, items, before);
}

void ItemAlignment::spaceEqually(GraphicsScene &scene, bool horizontal)
{
    QList<QGraphicsItem *> selected = scene.selectedItems();
    // Fewer than three items leave no inner gap to share.
    if (selected.size() < 3)
        return;
    const QList<QGraphicsItem *> items = scene.getSelectedUnlockedItems();
    const QList<QRectF> before = scene.getSelectedItemsGeometry();
    auto start = [horizontal](const QRectF &r) { return horizontal ? r.x() : r.y(); };
    auto extent = [horizontal](const QRectF &r) { return horizontal ? r.width() : r.height(); };
    // Items starting at the same place keep their selection order.
    std::stable_sort(selected.begin(), selected.end(), [&](const QGraphicsItem *a, const QGraphicsItem *b) {
        return start(a->sceneBoundingRect()) < start(b->sceneBoundingRect());
    });
    double total = 0;
    for (const QGraphicsItem *item : qAsConst(selected))
        total += extent(item->sceneBoundingRect());
    // The free room in the selection's span is shared among its n-1 gaps. For example, widths 10,
    // 20 and 10 spread from 0 to 100 give (100-40)/2 = 30.
    const double gap =
        (extent(GraphicsScene::getItemsBoundingRect(selected)) - total) / (selected.size() - 1);
    // The first item stays put. Each later item is placed after the previous one's current
    // rectangle, which is read again after any move, so a locked item becomes the anchor for the
    // one after it.
    for (int i = 1; i < selected.size(); ++i) {
        QGraphicsItem *item = selected.at(i);
        if (ItemMotion::isLocked(item))
            continue;
        const QRectF previous = selected.at(i - 1)->sceneBoundingRect();
        const double target = start(previous) + extent(previous) + gap;
        const double distance = target - start(item->sceneBoundingRect());
        if (distance != 0)
            ItemMotion::moveBy(item, along(horizontal, distance));
    }
    pushMove(scene, items, before);
}
