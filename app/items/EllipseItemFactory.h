#pragma once

#include "EllipseItemProperty.h"
#include "ShapeItemFactory.h"

// Draws an ellipse: created on press, sized by the drag, finished on release
// with a creation step on the scene's undo stack.
class EllipseItemFactory : public ShapeItemFactory
{
public:
    explicit EllipseItemFactory(PaperItem *paper);

protected:
    BaseItem *createItem(PaperItem *paper, const QPointF &position, int zValue) override;

private:
    EllipseItemProperty m_property;
};
