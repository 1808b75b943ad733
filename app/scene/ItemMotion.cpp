/*
 * Moves items through their dynamic properties. Type-1 items shift their stored start coordinates
 * along with their position. Other label items first shift the lines below them and then move
 * through BaseItem::moveAndResize. Items that are not QGraphicsObjects are left alone and read as
 * type 0 and unlocked.
 */
#include "ItemMotion.h"

#include "BaseItem.h"
#include "ItemManager.h"
#include "LineItem.h"

#include <QGraphicsObject>

void ItemMotion::moveBy(QGraphicsItem *item, const QPointF &delta)
{
    const QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    if (object)
        moveAndResize(item, delta,
                      QSizeF(object->property("w").toDouble(), object->property("h").toDouble()));
}

void ItemMotion::moveAndResize(QGraphicsItem *item, const QPointF &delta, const QSizeF &size)
{
    QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    if (!object)
        return;
    // Both the position and the stored start move by the same delta, the side panel's geometry is
    // refreshed, and the size is not touched.
    if (itemType(object) == 1) {
        object->moveBy(delta.x(), delta.y());
        object->setProperty("lineStartX", object->property("lineStartX").toDouble() + delta.x());
        object->setProperty("lineStartY", object->property("lineStartY").toDouble() + delta.y());
        object->update();
        ItemManager::getInstance()->refreshPanelGeometry();
        return;
    }
    auto *labelItem = qobject_cast<BaseItem *>(object);
    if (!labelItem)
        return;
    // Lines below a group move with it; only their starts need to follow.
    LineItem::shiftLineStartsBelow(labelItem, delta);
    // The rectangle's top-left holds the displacement, not a position.
    labelItem->moveAndResize(QRectF(delta.x(), delta.y(), size.width(), size.height()));
}

bool ItemMotion::changed(const QList<QRectF> &before, const QList<QRectF> &after)
{
    // Order counts: the same rectangles in another order are treated as a change.
    return before != after;
}

int ItemMotion::itemType(const QGraphicsItem *item)
{
    const QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    return object ? object->property("itemtype").toInt() : 0;
}

bool ItemMotion::isLocked(const QGraphicsItem *item)
{
    const QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    return object && object->property("lock").toBool();
}
