/*
 * Rebuilds a group from its record: geometry, lock, rotation and stacking go through the base, and
 * the listed names are those saved with the document.
 */
#include "GroupItem.h"

GroupItem::GroupItem(QGraphicsItem *parent) : BaseItem(parent) {}

void GroupItem::initProperty(GroupItemProperty property)
{
    setItemtype(property.itemtype);
    setLock(property.lock);
    setItemRotation(property.rotate);
    setX(property.l);
    setY(property.t);
    setW(property.w);
    setH(property.h);
    setZValue(property.zvalue);
    m_savedPropertyNames.append({"itemtype", "l", "t", "w", "h", "lock", "zvalue", "rotate"});
}
