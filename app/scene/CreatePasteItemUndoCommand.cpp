/*
 * Undo entry for newly created or pasted items. Undo deselects them, takes them out of the
 * stacking order, renumbers what stays on the paper and sets the executed flag. Redo puts them
 * back at their recorded z values, but only once that flag is set. The destructor frees the items
 * that are still out.
 */
#include "CreatePasteItemUndoCommand.h"

#include "GraphicsScene.h"
#include "StackingOrder.h"

#include <QGraphicsItem>

CreatePasteItemUndoCommand::CreatePasteItemUndoCommand(const QList<QGraphicsItem *> &items,
                                                       const QList<int> &zValues)
    : m_items(items), m_zValues(zValues)
{
    refreshActionState();
}

CreatePasteItemUndoCommand::~CreatePasteItemUndoCommand()
{
    // Only items this command took out, and that no scene or parent has taken back since, are
    // deleted.
    if (!m_itemsTakenOut)
        return;
    for (QGraphicsItem *item : qAsConst(m_items))
        if (!item->scene() && !item->parentItem())
            delete item;
}

void CreatePasteItemUndoCommand::undoChange()
{
    GraphicsScene *current = scene();
    // Without a scene or a paper, nothing changes, and neither flag moves.
    if (!current || !current->getPaperItem())
        return;
    for (QGraphicsItem *item : m_items) {
        item->setSelected(false);
        StackingOrder::takeOut(item);
    }
    StackingOrder::renumber(current->getPaperItem());
    m_itemsTakenOut = true;
    refreshActionState();
    setExecuted();
}

void CreatePasteItemUndoCommand::redoChange()
{
    GraphicsScene *current = scene();
    if (!current || !current->getPaperItem())
        return;
    // Before any undo has run, redo only refreshes the action states and leaves the items where
    // they are.
    if (executed()) {
        StackingOrder::putBackAll(current->getPaperItem(), m_items, m_zValues);
        m_itemsTakenOut = false;
    }
    refreshActionState();
}
