#pragma once

#include "RectItemProperty.h"
#include "ShapeItemFactory.h"

// Draws a rectangle by a drag, like every drag-drawn shape. Without a current
// scene the release still finishes the rectangle, only the undo step is skipped.
class RectItemFactory : public ShapeItemFactory
{
public:
    explicit RectItemFactory(PaperItem *paper);

protected:
    BaseItem *createItem(PaperItem *paper, const QPointF &position, int zValue) override;

private:
    RectItemProperty m_property;
};
