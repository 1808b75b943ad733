/*
 * Gives the shared drag-drawing factory a triangle built from a default record, position and
 * z-order.
 */
#include "TriangleItemFactory.h"

#include "PaperItem.h"
#include "TriangleItem.h"

TriangleItemFactory::TriangleItemFactory(PaperItem *paper) : ShapeItemFactory(paper, false) {}

BaseItem *TriangleItemFactory::createItem(PaperItem *paper, const QPointF &position, int zValue)
{
    return createFromRecord<TriangleItem>(paper, m_property, position, zValue);
}
