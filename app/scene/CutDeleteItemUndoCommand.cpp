/*
 * Undo entry for cut or deleted items, mirroring the paste command. m_itemsTakenOut starts true
 * because the items are already off the label when the command is built. Undo puts them back at
 * their z values and sets the executed flag; redo takes them out again, and only after that flag
 * is set.
 */
#include "CutDeleteItemUndoCommand.h"

#include "GraphicsScene.h"
#include "StackingOrder.h"

#include <QGraphicsItem>

CutDeleteItemUndoCommand::CutDeleteItemUndoCommand(const QList<QGraphicsItem *> &items,
                                                   const QList<int> &zValues)
    : m_items(items), m_zValues(zValues)
{
    refreshActionState();
}

CutDeleteItemUndoCommand::~CutDeleteItemUndoCommand()
{
    // Items that an undo has put back belong to the scene, so they are left alone.
    if (!m_itemsTakenOut)
        return;
    for (QGraphicsItem *item : qAsConst(m_items))
        if (!item->scene() && !item->parentItem())
            delete item;
}

void CutDeleteItemUndoCommand::undoChange()
{
    GraphicsScene *current = scene();
    if (!current || !current->getPaperItem())
        return;
    StackingOrder::putBackAll(current->getPaperItem(), m_items, m_zValues);
    m_itemsTakenOut = false;
    refreshActionState();
    setExecuted();
}

void CutDeleteItemUndoCommand::redoChange()
{
    GraphicsScene *current = scene();
    // Before any undo has set the executed flag, redo returns at once, leaving the removal already
    // done by the edit as it is.
    if (!executed() || !current || !current->getPaperItem())
        return;
    for (QGraphicsItem *item : qAsConst(m_items))
        StackingOrder::takeOut(item);
    StackingOrder::renumber(current->getPaperItem());
    m_itemsTakenOut = true;
    refreshActionState();
}
