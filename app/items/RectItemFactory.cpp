/*
 * Creates each drag-drawn rectangle from this factory's rectangle record, placed at the drag
 * position with the given stacking value.
 */
#include "RectItemFactory.h"

#include "PaperItem.h"
#include "RectItem.h"

RectItemFactory::RectItemFactory(PaperItem *paper) : ShapeItemFactory(paper, true) {}

BaseItem *RectItemFactory::createItem(PaperItem *paper, const QPointF &position, int zValue)
{
    return createFromRecord<RectItem>(paper, m_property, position, zValue);
}
