#pragma once

#include "UndoCommandBase.h"

#include <QList>

class QGraphicsItem;

// Items cut or deleted from the label, with the stacking position each had.
// The edit has taken them out already; undo puts them back, redo takes them
// out again.
class CutDeleteItemUndoCommand : public UndoCommandBase
{
public:
    CutDeleteItemUndoCommand(const QList<QGraphicsItem *> &items, const QList<int> &zValues);
    // While the items are off the label this command is the one holding them.
    ~CutDeleteItemUndoCommand() override;

    void undoChange() override;
    void redoChange() override;

private:
    QList<QGraphicsItem *> m_items;
    QList<int> m_zValues;
    bool m_itemsTakenOut = true;
};
