/*
 * Builds each new ellipse from the factory's own default record through the shape factory's
 * createFromRecord.
 */
#include "EllipseItemFactory.h"

#include "EllipseItem.h"
#include "PaperItem.h"

EllipseItemFactory::EllipseItemFactory(PaperItem *paper) : ShapeItemFactory(paper, false) {}

BaseItem *EllipseItemFactory::createItem(PaperItem *paper, const QPointF &position, int zValue)
{
    return createFromRecord<EllipseItem>(paper, m_property, position, zValue);
}
