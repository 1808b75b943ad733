#pragma once

#include "ItemFactory.h"
#include "TableItemProperty.h"

class PaperItem;
class TableItem;

// Places a 3-row, 2-column table of equal cells where the mouse goes down, at
// a third of the paper each way; the release records the creation for undo.
class TableItemFactory : public ItemFactory
{
public:
    explicit TableItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

private:
    PaperItem *m_paper;
    TableItemProperty m_property;
    TableItem *m_item = nullptr;
};
