/*
 * Moves items between the paper and a group by changing their parent and shifting their positions,
 * so they keep their place on the label. It also switches their movable, selectable and focusable
 * flags so that only the outer item can be grabbed. assemble adds a z-value to what wrap does, and
 * disassemble reverses wrap and then takes the group out of its scene. The group always gets the
 * paper as parent before its position is set, so that position is in the paper's frame.
 */
#include "GroupAssembly.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "PaperItem.h"

#include <QGraphicsScene>

void GroupAssembly::setFreeFlags(QGraphicsItem *item, bool free)
{
    const auto flags = QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable |
                       QGraphicsItem::ItemIsFocusable;
    // Only these three flags are switched on or off, and any other flag the item carries is kept.
    item->setFlags(free ? item->flags() | flags : item->flags() & ~flags);
}

void GroupAssembly::wrap(PaperItem *paper, BaseItem *group, const QList<QGraphicsItem *> &members)
{
    group->setParentItem(paper);
    setFreeFlags(group, true);
    group->setSelected(true);
    const QRectF bounds = GraphicsScene::getItemsBoundingRect(members);
    group->setItemtype(11);
    group->setLock(false);
    group->setItemRotation(0);
    // The group's position is measured from the paper's own top-left. For example, bounds starting
    // at (40,30) with a paper rect starting at (10,10) put the group at (30,20).
    group->setPos(bounds.topLeft() - paper->boundingRect().topLeft());
    group->setW(bounds.width());
    group->setH(bounds.height());
    for (QGraphicsItem *member : members) {
        if (!member)
            continue;
        member->setParentItem(group);
        // setParentItem leaves pos as it was, now read relative to the group. Subtracting the
        // group's position keeps the member where it stood on the paper.
        member->moveBy(-group->x(), -group->y());
        setFreeFlags(member, false);
    }
}

void GroupAssembly::assemble(PaperItem *paper, BaseItem *group, const QList<QGraphicsItem *> &members)
{
    group->setParentItem(paper);
    // Counted with the group and its members-to-be on the label.
    group->setZValue(paper->getAllChildItems().size());
    wrap(paper, group, members);
}

void GroupAssembly::disassemble(PaperItem *paper, BaseItem *group, const QList<QGraphicsItem *> &members)
{
    group->setSelected(false);
    setFreeFlags(group, false);
    // The offset is read while the group still sits on the paper. It is added back to each member
    // because their positions were relative to the group.
    const QPointF offset = group->pos();
    group->setParentItem(nullptr);
    for (QGraphicsItem *member : members) {
        if (!member)
            continue;
        member->setParentItem(paper);
        member->moveBy(offset.x(), offset.y());
        setFreeFlags(member, true);
    }
    // A group that is in no scene is left as it is.
    if (QGraphicsScene *scene = group->scene())
        scene->removeItem(group);
}
