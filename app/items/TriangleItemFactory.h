#pragma once

#include "ShapeItemFactory.h"
#include "TriangleItemProperty.h"

// Draws a triangle by a drag, like every drag-drawn shape; without a current
// scene the release leaves it as dragged.
class TriangleItemFactory : public ShapeItemFactory
{
public:
    explicit TriangleItemFactory(PaperItem *paper);

protected:
    BaseItem *createItem(PaperItem *paper, const QPointF &position, int zValue) override;

private:
    TriangleItemProperty m_property;
};
