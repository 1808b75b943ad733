/*
 * Records one change in the stacking order and replays it through StackingOrder::moveTo. Undo puts
 * the item back at its earlier position in the paper's order.
 */
#include "ItemLevelUndoCommand.h"

#include "GraphicsScene.h"
#include "StackingOrder.h"

ItemLevelUndoCommand::ItemLevelUndoCommand(QGraphicsItem *item, int from, int to)
    : m_item(item), m_from(from), m_to(to)
{
    refreshActionState();
}

void ItemLevelUndoCommand::undoChange()
{
    GraphicsScene *current = scene();
    if (!current || !current->getPaperItem())
        return;
    StackingOrder::moveTo(current->getPaperItem(), m_item, m_from);
    refreshActionState();
    setExecuted();
}

void ItemLevelUndoCommand::redoChange()
{
    GraphicsScene *current = scene();
    // Redo waits for executed(), which undoChange marks through setExecuted, so the redo run by
    // the push leaves the move that was already made in place.
    if (!executed() || !current || !current->getPaperItem())
        return;
    StackingOrder::moveTo(current->getPaperItem(), m_item, m_to);
    refreshActionState();
}
