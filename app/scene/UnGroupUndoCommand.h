#pragma once

#include "StackingOrder.h"
#include "UndoCommandBase.h"

#include <QList>
#include <QVariantList>

class GroupItem;
class QGraphicsItem;

// A group dissolved: the ungrouping edit has turned each former child by the
// group's rotation and put it on the paper. The command keeps each child's
// rotation and place before and after, and the group's own rotation.
class UnGroupUndoCommand : public UndoCommandBase
{
public:
    UnGroupUndoCommand(GroupItem *group, const QList<QGraphicsItem *> &children,
                       const QVariantList &oldRotations, const QVariantList &newRotations,
                       const QVariantList &rectsBefore, const QVariantList &rectsAfter, int groupRotation);
    // A dissolved group is off the label and held by nothing else.
    ~UnGroupUndoCommand() override;

    // The label's stacking values before and after the ungrouping: undo and
    // redo give them back whole, so the members keep the group's place.
    void setStackingValues(const StackingOrder::Values &before, const StackingOrder::Values &after);

    void undoChange() override;
    void redoChange() override;

private:
    GroupItem *m_group;
    QList<QGraphicsItem *> m_children;
    QVariantList m_oldRotations;
    QVariantList m_newRotations;
    QVariantList m_rectsBefore;
    QVariantList m_rectsAfter;
    int m_groupRotation;
    // Where the group stood in the stacking order before it was dissolved.
    double m_groupZ;
    bool m_groupTakenOut = true; // the ungrouping took it off the label
    StackingOrder::Values m_stackingBefore;
    StackingOrder::Values m_stackingAfter;
};
