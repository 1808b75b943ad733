/*
 * Replays one move or resize from two lists of item rectangles. Undo goes from the after
 * rectangles to the before ones and marks the command executed. Redo acts only once an undo has
 * run, so the redo inside the push leaves the items where they are.
 */
#include "MoveItemsUndoCommand.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "ItemMotion.h"

MoveItemsUndoCommand::MoveItemsUndoCommand(const QList<QGraphicsItem *> &items, const QList<QRectF> &before,
                                           const QList<QRectF> &after)
    : m_items(items), m_before(before), m_after(after)
{
    refreshActionState();
}

void MoveItemsUndoCommand::undoChange()
{
    if (!scene())
        return;
    apply(m_after, m_before);
    setExecuted();
}

void MoveItemsUndoCommand::redoChange()
{
    if (!executed() || !scene())
        return;
    apply(m_before, m_after);
}

void MoveItemsUndoCommand::apply(const QList<QRectF> &from, const QList<QRectF> &to)
{
    // Lists of unequal length are cut to the shortest. For example, going from (10, 10) to (15, 8)
    // moves the item by (5, -2), and it takes the size of the rectangle it goes to.
    const int count = std::min({m_items.size(), from.size(), to.size()});
    for (int i = 0; i < count; ++i) {
        const QPointF delta = to.at(i).topLeft() - from.at(i).topLeft();
        ItemMotion::moveAndResize(m_items.at(i), delta, to.at(i).size());
    }
    refreshActionState();
    updateScene();
}
