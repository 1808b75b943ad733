#pragma once

#include "ItemFactory.h"

#include <QPointF>

class BaseItem;
class PaperItem;
class QGraphicsItem;

// The tool of the shapes drawn by a drag (ellipse, rectangle, triangle): the
// press creates the item, the drag sizes it from the press point, the release
// gives a side that stayed below the minimum the default size and records the
// creation as one undo step.
class ShapeItemFactory : public ItemFactory
{
public:
    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

protected:
    // finishesWithoutScene: whether the release still sizes and selects the item
    // while no design scene is current (the undo step needs one either way).
    ShapeItemFactory(PaperItem *paper, bool finishesWithoutScene);

    // Creates the item on the paper at the position in the paper's frame.
    virtual BaseItem *createItem(PaperItem *paper, const QPointF &position, int zValue) = 0;

    // The common body of createItem: the record placed at the press, without a
    // size yet, applied to a new item of the kind.
    template <class Item, class Record>
    static Item *createFromRecord(QGraphicsItem *paper, Record &record, const QPointF &position, int zValue)
    {
        record.l = position.x();
        record.t = position.y();
        record.w = 0;
        record.h = 0;
        record.zvalue = zValue;
        auto *item = new Item(paper);
        item->initProperty(record);
        return item;
    }

private:
    PaperItem *m_paper;
    bool m_finishesWithoutScene;
    BaseItem *m_item = nullptr;
    bool m_pressed = false;
    QPointF m_pressPos;
};
