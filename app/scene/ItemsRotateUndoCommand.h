#pragma once

#include "ItemStateSnapshot.h"
#include "UndoCommandBase.h"

#include <QList>

class QGraphicsItem;

// The selected items turned by 90, 180 or 270 degrees. The rotation edit
// pushes this command without changing anything, and the redo inside the
// push turns the items. The label before and after that turn is kept, so
// undo and every later redo give back exactly those two states, groups and
// the groups inside them included.
class ItemsRotateUndoCommand : public UndoCommandBase
{
public:
    ItemsRotateUndoCommand(const QList<QGraphicsItem *> &items, int angle);

    void undoChange() override;
    void redoChange() override;

private:
    void refresh() const;

    QList<QGraphicsItem *> m_items;
    int m_angle;
    ItemStateSnapshot m_before;
    ItemStateSnapshot m_after;
};
