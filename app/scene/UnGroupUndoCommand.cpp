/*
 * Undo puts the dissolved group back on the paper around its former children, with their old
 * places, rotations and the earlier stacking. Redo takes it off again with the values ungroupOne
 * recorded. m_groupTakenOut tracks which of the two states the group is in, so the destructor
 * deletes it only while it is off the label.
 */
#include "UnGroupUndoCommand.h"

#include "GraphicsScene.h"
#include "GroupAssembly.h"
#include "GroupItem.h"
#include "PaperItem.h"

#include <QRectF>

namespace {

// Items that are not BaseItems keep their rotation.
void setItemRotation(QGraphicsItem *item, double degrees)
{
    if (auto *labelItem = qobject_cast<BaseItem *>(item->toGraphicsObject()))
        labelItem->setItemRotation(degrees);
}

} // namespace

UnGroupUndoCommand::UnGroupUndoCommand(GroupItem *group, const QList<QGraphicsItem *> &children,
                                       const QVariantList &oldRotations, const QVariantList &newRotations,
                                       const QVariantList &rectsBefore, const QVariantList &rectsAfter,
                                       int groupRotation)
    : m_group(group), m_children(children), m_oldRotations(oldRotations), m_newRotations(newRotations),
      m_rectsBefore(rectsBefore), m_rectsAfter(rectsAfter), m_groupRotation(groupRotation),
      m_groupZ(group ? group->zValue() : 0)
{
}

UnGroupUndoCommand::~UnGroupUndoCommand()
{
    // Held out while ungrouped; an undone command has put it back on the label.
    if (m_groupTakenOut && m_group && !m_group->scene() && !m_group->parentItem())
        delete m_group;
}

void UnGroupUndoCommand::setStackingValues(const StackingOrder::Values &before,
                                           const StackingOrder::Values &after)
{
    m_stackingBefore = before;
    m_stackingAfter = after;
}

void UnGroupUndoCommand::undoChange()
{
    GraphicsScene *current = scene();
    // Undo has no executed() check, because the first undo is what turns it on.
    if (!current || !current->getPaperItem() || !m_group)
        return;
    PaperItem *paper = current->getPaperItem();
    m_group->setParentItem(paper);
    GroupAssembly::setFreeFlags(m_group, true);
    m_group->setSelected(true);
    for (int i = 0; i < m_children.size(); ++i) {
        QGraphicsItem *child = m_children.at(i);
        if (!child)
            continue;
        child->setPos(m_rectsBefore.value(i).toRectF().topLeft());
        setItemRotation(child, int(m_oldRotations.value(i).toDouble()));
    }
    GroupAssembly::wrap(paper, m_group, m_children);
    // Back at its own place in the stacking order, not on top.
    m_group->setZValue(m_groupZ);
    StackingOrder::restore(m_stackingBefore);
    m_group->setItemRotation(m_groupRotation);
    m_groupTakenOut = false;
    refreshActionState();
    updateScene();
    setExecuted();
}

void UnGroupUndoCommand::redoChange()
{
    GraphicsScene *current = scene();
    // The redo run by the push finds executed() false and returns, since ungroupOne has already
    // made the change.
    if (!executed() || !current || !current->getPaperItem() || !m_group)
        return;
    PaperItem *paper = current->getPaperItem();
    // The group is parented to the paper only while its rotation is zeroed, then freed again.
    m_group->setParentItem(paper);
    m_group->setItemRotation(0);
    m_group->setParentItem(nullptr);
    GroupAssembly::setFreeFlags(m_group, false);
    m_group->setSelected(false);
    for (int i = 0; i < m_children.size(); ++i) {
        QGraphicsItem *child = m_children.at(i);
        if (!child)
            continue;
        child->setParentItem(paper);
        GroupAssembly::setFreeFlags(child, true);
        // Rotation comes before position, the order ungroupOne used, so each recorded top-left
        // matches the turned child.
        setItemRotation(child, m_newRotations.value(i).toInt());
        child->setPos(m_rectsAfter.value(i).toRectF().topLeft());
    }
    if (QGraphicsScene *scene = m_group->scene())
        scene->removeItem(m_group);
    // The stacking after ungrouping is given back last, once all children are on the paper.
    StackingOrder::restore(m_stackingAfter);
    m_groupTakenOut = true;
    refreshActionState();
    updateScene();
}
