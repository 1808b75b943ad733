#pragma once

#include "EllipseItemProperty.h"
#include "ItemFactory.h"

#include <QPointF>

class EllipseItem;
class PaperItem;

// Draws an ellipse: created on press, sized by the drag, finished on release
// with a creation step on the scene's undo stack.
class EllipseItemFactory : public ItemFactory
{
public:
    explicit EllipseItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

private:
    EllipseItem *m_item = nullptr;
    PaperItem *m_paper;
    EllipseItemProperty m_property;
    bool m_pressed = false;
    QPointF m_pressPos;
};
