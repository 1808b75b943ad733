#pragma once

#include "UndoCommandBase.h"

#include <QList>

class GroupItem;
class QGraphicsItem;

// Grouping items under a new group. The grouping edit pushes this command
// without changing anything: every redo, the one inside the push included,
// builds the group; undo takes it apart again.
class GroupUndoCommand : public UndoCommandBase
{
public:
    GroupUndoCommand(GroupItem *group, const QList<QGraphicsItem *> &children);
    // An undone group is off the label and held by nothing else.
    ~GroupUndoCommand() override;

    void undoChange() override;
    void redoChange() override;

private:
    GroupItem *m_group;
    QList<QGraphicsItem *> m_children;
    bool m_groupTakenOut = true; // not on the label until the first redo
};
