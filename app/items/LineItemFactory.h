#pragma once

#include "ItemFactory.h"
#include "LineItemProperty.h"

#include <QPointF>

class LineItem;
class PaperItem;

// Draws a line from the press point to the pointer. A click, or a drag shorter
// than 10 pixels, gives a 50-pixel line (in the paper's direction for a click).
class LineItemFactory : public ItemFactory
{
public:
    explicit LineItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

private:
    PaperItem *m_paper;
    LineItemProperty m_property;
    LineItem *m_line = nullptr;
    QPointF m_pressPos;
    bool m_creating = false;
};
