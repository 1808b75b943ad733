/*
 * Builds the group on redo and takes it apart on undo through GroupAssembly. A flag tracks whether
 * the group is off the label, and the destructor uses it to decide whether to free the group.
 */
#include "GroupUndoCommand.h"

#include "GraphicsScene.h"
#include "GroupAssembly.h"
#include "GroupItem.h"
#include "PaperItem.h"

GroupUndoCommand::GroupUndoCommand(GroupItem *group, const QList<QGraphicsItem *> &children)
    : m_group(group), m_children(children)
{
}

GroupUndoCommand::~GroupUndoCommand()
{
    // The group is deleted only when it is taken out, outside any scene and without a parent, so a
    // group still in the item tree is not freed here.
    if (m_groupTakenOut && m_group && !m_group->scene() && !m_group->parentItem())
        delete m_group;
}

void GroupUndoCommand::undoChange()
{
    GraphicsScene *current = scene();
    if (!current || !current->getPaperItem() || !m_group)
        return;
    GroupAssembly::disassemble(current->getPaperItem(), m_group, m_children);
    // From here the group is held only by this command until the next redo.
    m_groupTakenOut = true;
    updateScene();
    refreshActionState();
}

void GroupUndoCommand::redoChange()
{
    GraphicsScene *current = scene();
    if (!current || !current->getPaperItem() || !m_group)
        return;
    GroupAssembly::assemble(current->getPaperItem(), m_group, m_children);
    m_groupTakenOut = false;
    updateScene();
    refreshActionState();
}
