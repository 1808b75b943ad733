#include "TriangleItemFactory.h"

#include "TriangleItem.h"
#include "PaperItem.h"

TriangleItemFactory::TriangleItemFactory(PaperItem *paper) : ShapeItemFactory(paper, false) {}

BaseItem *TriangleItemFactory::createItem(PaperItem *paper, const QPointF &position, int zValue)
{
    return createFromRecord<TriangleItem>(paper, m_property, position, zValue);
}
