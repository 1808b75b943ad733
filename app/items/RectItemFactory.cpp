#include "RectItemFactory.h"

#include "RectItem.h"
#include "PaperItem.h"

RectItemFactory::RectItemFactory(PaperItem *paper) : ShapeItemFactory(paper, true) {}

BaseItem *RectItemFactory::createItem(PaperItem *paper, const QPointF &position, int zValue)
{
    return createFromRecord<RectItem>(paper, m_property, position, zValue);
}
