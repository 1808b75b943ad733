#pragma once

#include "FontIconItemProperty.h"
#include "ItemFactory.h"

#include <QPoint>
#include <QPointF>

class FontIconItem;
class PaperItem;

// Places the icon last picked in the icon picker: where the label is clicked
// with the icon tool, or where an icon dragged from the picker is dropped. A
// new icon is square, a third of the paper wide.
class FontIconItemFactory : public ItemFactory
{
public:
    explicit FontIconItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;
    // Press and release in one, at a drop's scene position.
    void createDropItem(const QPoint &scenePos);

private:
    void createAt(const QPointF &scenePos);
    void finish();

    PaperItem *m_paper;
    FontIconItemProperty m_property;
    FontIconItem *m_item = nullptr;
};
