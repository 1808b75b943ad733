#pragma once

#include "UndoCommandBase.h"

class QGraphicsItem;

// One move of an item in the stacking order, from one position of the label's
// sorted order to another.
class ItemLevelUndoCommand : public UndoCommandBase
{
public:
    ItemLevelUndoCommand(QGraphicsItem *item, int from, int to);

    void undoChange() override;
    void redoChange() override;

private:
    QGraphicsItem *m_item;
    int m_from;
    int m_to;
};
