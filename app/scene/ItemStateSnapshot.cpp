/*
 * Records each item and then, depth first, every item below it into one flat list with each parent
 * ahead of its children. Restoring writes the recorded values back in that order. Selection is set
 * in a second pass, once every parent, flag and position is back in place.
 */
#include "ItemStateSnapshot.h"

#include "BaseItem.h"
#include "LineItem.h"

ItemStateSnapshot::ItemStateSnapshot(const QList<QGraphicsItem *> &items)
{
    for (QGraphicsItem *item : items)
        if (item)
            record(item);
}

void ItemStateSnapshot::record(QGraphicsItem *item)
{
    State state;
    state.item = item;
    state.parent = item->parentItem();
    state.pos = item->pos();
    state.origin = item->transformOriginPoint();
    state.rotation = item->rotation();
    state.z = item->zValue();
    // The flags are stored as an int and cast back when restored.
    state.flags = int(item->flags());
    state.selected = item->isSelected();
    if (auto *labelItem = qobject_cast<BaseItem *>(item->toGraphicsObject())) {
        state.w = labelItem->w();
        state.h = labelItem->h();
    }
    if (auto *line = qobject_cast<LineItem *>(item->toGraphicsObject())) {
        state.isLine = true;
        state.lineStart = line->lineStart();
        state.lineAngle = line->lineAngle();
    }
    m_states.push_back(state);
    // Children are recorded after their parent, so restore gives the parent its place before it
    // reaches them.
    for (QGraphicsItem *child : item->childItems())
        record(child);
}

void ItemStateSnapshot::restore() const
{
    for (const State &state : m_states) {
        QGraphicsItem *item = state.item;
        item->setParentItem(state.parent);
        // Flags go back before selection because setSelected has no effect on an item that is not
        // selectable.
        item->setFlags(QGraphicsItem::GraphicsItemFlags(state.flags));
        item->setTransformOriginPoint(state.origin);
        item->setRotation(state.rotation);
        item->setPos(state.pos);
        item->setZValue(state.z);
        if (state.isLine) {
            // isLine is set only after the qobject_cast to LineItem has succeeded, so this cast
            // matches that type.
            auto *line = static_cast<LineItem *>(item->toGraphicsObject());
            line->setLineStartX(state.lineStart.x());
            line->setLineStartY(state.lineStart.y());
            line->setLineAngle(state.lineAngle);
        }
        if (auto *labelItem = qobject_cast<BaseItem *>(item->toGraphicsObject())) {
            labelItem->setW(state.w);
            labelItem->setH(state.h);
        }
    }
    // Selection is set in its own pass, after every item has its flags and parent back.
    for (const State &state : m_states)
        state.item->setSelected(state.selected);
}
