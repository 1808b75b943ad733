#pragma once

#include "UndoCommandBase.h"

#include <QList>

class QGraphicsItem;

// Items just created or pasted, with the stacking position each was given.
// Undo takes them off the label; redo puts them back at those positions.
class CreatePasteItemUndoCommand : public UndoCommandBase
{
public:
    CreatePasteItemUndoCommand(const QList<QGraphicsItem *> &items, const QList<int> &zValues);
    // Items still off the label when the history drops the command belong to
    // nobody else, so the command frees them.
    ~CreatePasteItemUndoCommand() override;

    void undoChange() override;
    void redoChange() override;

private:
    QList<QGraphicsItem *> m_items;
    QList<int> m_zValues;
    bool m_itemsTakenOut = false;
};
